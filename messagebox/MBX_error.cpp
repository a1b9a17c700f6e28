// An error box.
#include "messagebox/MBX_error.h"
#include "messagebox/MBX_texts.h"

// Formats the message and copies the caption once, at construction, and paints both whenever the
// box draws its content.
MBXErrorMessage::MBXErrorMessage(int id, const char* caption, const char* format, ...)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);
}

MBXErrorMessage::~MBXErrorMessage()
{
    // The box owns both texts; accessors hand out pointers that end with it.
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
}

void MBXErrorMessage::draw_content()
{
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, true, _mMessageBuffer);
}
