// The boxes that show a caption over a message, one definition for every kind: information
// (white caption), error (amber caption), alert (drawn like an error) and the exit confirmation
// (two buttons, white caption). The installers' revision has no alert or exit box.
#pragma once
#include "messagebox/MBX_caption_text.h"
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_message.h"

enum class MBXKind { info, error, alert, exit };

constexpr bool mbx_amber_caption(MBXKind kind)
{
    switch (kind) {
    case MBXKind::error:
    case MBXKind::alert: return true;
    case MBXKind::info:
    case MBXKind::exit: return false;
    }
    return false;
}

// Box is the button set (MBXMessage or MBXDialogue); Kind keeps each kind a type of its own.
template <class Box, MBXKind Kind>
class MBXCaptionedBox : public Box {
public:
    // The message is formatted once, by the rules of printf, into a buffer of its size; pass
    // outside text as an argument of "%s", never as the format. A null caption means none.
    MBXCaptionedBox(int id, const char* caption, const char* format, ...) __attribute__((format(printf, 4, 5)))
    {
        this->set_id(id);
        va_list args;
        va_start(args, format);
        _text.set(caption, format, args);
        va_end(args);
    }

    const char* caption() const { return _text.caption(); }
    const char* message() const { return _text.message(); }

protected:
    void draw_content() override
    {
        _text.draw(this->_mFontContext, this->_pixbuf, this->_width, this->_height, mbx_amber_caption(Kind));
    }

private:
    mbx::CaptionText _text;
};

using MBXInfoMessage = MBXCaptionedBox<MBXMessage, MBXKind::info>;
using MBXErrorMessage = MBXCaptionedBox<MBXMessage, MBXKind::error>;
#ifndef ORVT_MBX_INSTALLER
using MBXAlertMessage = MBXCaptionedBox<MBXMessage, MBXKind::alert>;
using MBXExitDialogue = MBXCaptionedBox<MBXDialogue, MBXKind::exit>;
#endif
