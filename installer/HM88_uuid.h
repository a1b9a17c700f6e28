// The temporary folder's unique name: a version-4 UUID text from the kernel's random source.
#pragma once
#include <cstddef>

namespace HM88 {

class UUID {
public:
    static constexpr size_t kTextSize = 37; // 36 characters and the terminator

    static UUID* Instance(bool create);
    void release();
    void init();
    // Writes a fresh id ("%04x%04x-%04x-%04x-%04x-%04x%04x%04x") into text (kTextSize bytes).
    void make(char* text);

    // The text of eight 16-bit words with the version and variant marks applied.
    static void format(unsigned short w[8], char* text);

private:
    UUID();
    ~UUID();
    int _ref = 1;
};

} // namespace HM88
