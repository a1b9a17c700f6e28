// An information box.
#include "messagebox/MBX_info.h"
#include "messagebox/MBX_texts.h"

// Prepares its two texts at construction, so drawing needs neither the format nor the caller's
// arguments again.
MBXInfoMessage::MBXInfoMessage(int id, const char* caption, const char* format, ...)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);
}

MBXInfoMessage::~MBXInfoMessage()
{
    // Both buffers belong to this box, so each is released exactly once here.
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
}

void MBXInfoMessage::draw_content()
{
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, false, _mMessageBuffer);
}
