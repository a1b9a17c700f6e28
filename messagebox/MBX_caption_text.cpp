// A box's caption and message: formatting into owned buffers and drawing them.
#include "messagebox/MBX_caption_text.h"
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_texts.h"

namespace mbx {

CaptionText::~CaptionText()
{
    delete[] _message;
    delete[] _caption;
}

void CaptionText::set(const char* caption, const char* format, va_list args)
{
    delete[] _message;
    delete[] _caption;
    _message = format_text(format, args);
    _caption = copy_text(caption);
}

void CaptionText::draw(ULXFontContext& fc, ulx_pixbuf* target, int width, int height, bool amber_caption) const
{
    draw_caption_and_message(fc, target, width, height, _caption, amber_caption, _message);
}

} // namespace mbx
