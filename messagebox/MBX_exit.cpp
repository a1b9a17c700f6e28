// The exit confirmation.
#include "messagebox/MBX_exit.h"
#include "messagebox/MBX_texts.h"

// Builds its message and caption at construction and keeps them unchanged for drawing; the two
// buttons' behaviour comes from the base class.
MBXExitDialogue::MBXExitDialogue(int id, const char* caption, const char* format, ...)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);
}

MBXExitDialogue::~MBXExitDialogue()
{
    // Pointers obtained from caption() and message() are invalid from here on.
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
}

void MBXExitDialogue::draw_content()
{
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, false, _mMessageBuffer);
}
