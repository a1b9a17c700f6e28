// A window's dirty rectangles, kept pairwise disjoint so no pixel is drawn twice in one step.
#pragma once

// Bottom and right are exclusive; empty when left == right or top == bottom.
struct ULXRect {
    int top, left, bottom, right;
    bool empty() const { return left == right || top == bottom; }
    bool operator==(const ULXRect&) const = default;
};

class ULXRegionContainer {
public:
    ULXRegionContainer() = default;
    ~ULXRegionContainer();
    ULXRegionContainer(const ULXRegionContainer&) = delete;
    ULXRegionContainer& operator=(const ULXRegionContainer&) = delete;

    static ULXRect sanitize(ULXRect r); // top <= bottom, left <= right
    // Appends as it is; the first push makes room for 8, then the room doubles.
    void push_back(const ULXRect& r);
    // Adds r so that the held rectangles stay disjoint and cover the union of everything added.
    void add(const ULXRect& r);
    ULXRect pop_back(); // the most recently appended; all zero when empty
    void erase(int pos);
    void swap(ULXRegionContainer& other);
    void shrink(); // frees the array

    int size() const { return _Regions ? _size : 0; }
    int capacity() const { return _capacity; }
    const ULXRect* regions() const { return _Regions; }

private:
    int _size = 0;
    int _capacity = 0;
    ULXRect* _Regions = nullptr;
};
