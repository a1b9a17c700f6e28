// Dirty-rectangle coalescing: a new rectangle removes what it covers and splits what it
// overlaps into the parts outside it.
#include "ULX/ulx_engine/ULX_region_container.h"
#include <cstdlib>
#include <cstring>
#include <utility>

// Keeps a growable array of rectangles that add() holds disjoint by cutting older entries around
// each new one. push_back() skips that cutting, so callers using it directly must keep the entries
// disjoint themselves.
ULXRegionContainer::~ULXRegionContainer() { std::free(_Regions); }

ULXRect ULXRegionContainer::sanitize(ULXRect r)
{
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.left > r.right)
        std::swap(r.left, r.right);
    return r;
}

void ULXRegionContainer::push_back(const ULXRect& r)
{
    if (_size == _capacity) {
        const int cap = _capacity ? _capacity * 2 : 8;
        auto* grown = static_cast<ULXRect*>(std::realloc(_Regions, sizeof(ULXRect) * size_t(cap)));
        if (!grown)
            return; // out of memory: the rectangle is lost, the list stays consistent
        _Regions = grown;
        _capacity = cap;
    }
    _Regions[_size++] = r;
}

void ULXRegionContainer::add(const ULXRect& rect)
{
    const ULXRect n = sanitize(rect);
    if (!_Regions) {
        push_back(n);
        return;
    }
    for (int i = 0; i < _size;) {
        // A copy, because push_back below may move the array.
        const ULXRect e = _Regions[i];
        if (e.empty()) {
            ++i;
            continue;
        }
        // Already covered, so nothing needs adding.
        if (n.left >= e.left && n.right <= e.right && n.top >= e.top && n.bottom <= e.bottom)
            return;
        if (e.left >= n.left && e.right <= n.right && e.top >= n.top && e.bottom <= n.bottom) {
            // Erasing moves the next entry into position i, so i stays put.
            erase(i);
            continue;
        }
        // The top and bottom strips take the full width, the side strips only the shared rows.
        // Cutting {2, 3, 6, 7} out of {0, 0, 10, 10} leaves {0, 0, 2, 10}, {6, 0, 10, 10}, {2, 0,
        // 6, 3} and {2, 7, 6, 10}. The loop reaches these pieces later and passes them by, as they
        // lie outside n.
        if (n.left < e.right && n.right > e.left && n.top < e.bottom && n.bottom > e.top) {
            if (e.top < n.top)
                push_back({e.top, e.left, n.top, e.right});
            if (n.bottom < e.bottom)
                push_back({n.bottom, e.left, e.bottom, e.right});
            const int top = e.top > n.top ? e.top : n.top;
            const int bottom = e.bottom < n.bottom ? e.bottom : n.bottom;
            if (e.left < n.left)
                push_back({top, e.left, bottom, n.left});
            if (n.right < e.right)
                push_back({top, n.right, bottom, e.right});
            erase(i);
            continue;
        }
        ++i;
    }
    push_back(n);
}

ULXRect ULXRegionContainer::pop_back()
{
    if (!_Regions || _size == 0)
        return {0, 0, 0, 0};
    return _Regions[--_size];
}

// Keeps the order of the remaining entries; a position out of range is ignored.
void ULXRegionContainer::erase(int pos)
{
    if (pos < 0 || pos >= _size)
        return;
    std::memmove(_Regions + pos, _Regions + pos + 1, sizeof(ULXRect) * size_t(_size - pos - 1));
    --_size;
}

void ULXRegionContainer::swap(ULXRegionContainer& other)
{
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
    std::swap(_Regions, other._Regions);
}

// The object stays usable: the next push allocates room for 8 again.
void ULXRegionContainer::shrink()
{
    std::free(_Regions);
    _Regions = nullptr;
    _size = _capacity = 0;
}
