// A box's caption and formatted message, owned in buffers of exactly their size.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include <cstdarg>

class ULXFontContext;

namespace mbx {

class CaptionText {
public:
    CaptionText() = default;
    ~CaptionText();
    CaptionText(const CaptionText&) = delete;
    CaptionText& operator=(const CaptionText&) = delete;

    // The message is formatted once, by the rules of printf; outside text is only ever an
    // argument, never the format. A null caption or format leaves that part out.
    void set(const char* caption, const char* format, va_list args);
    void draw(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, bool amber_caption) const;

    const char* caption() const { return _caption; }
    const char* message() const { return _message; }

private:
    char* _message = nullptr;
    char* _caption = nullptr;
};

} // namespace mbx
