// An alert box.
#include "messagebox/MBX_alert.h"
#include "messagebox/MBX_texts.h"

// Formats the message and copies the caption once, at construction, into buffers the box owns
// until it is destroyed; each full draw then lays both out below the title.
MBXAlertMessage::MBXAlertMessage(int id, const char* caption, const char* format, ...)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);
}

MBXAlertMessage::~MBXAlertMessage()
{
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
}

void MBXAlertMessage::draw_content()
{
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, true, _mMessageBuffer);
}
