// The two-button box: Ok (default) and Cancel, the close cross, version label and maker line.
// Tab moves the default, Enter presses it, Escape answers Cancel.
#pragma once
#include "messagebox/MBX_box.h"
#ifdef ORVT_MBX_INSTALLER
#include "messagebox/MBX_caption_text.h"
#endif

class MBXDialogue : public MBXBox {
public:
    MBXDialogue();
#ifdef ORVT_MBX_INSTALLER
    // The installers' question: a white caption and a message, as the exit dialogue shows them.
    MBXDialogue(int id, const char* caption, const char* format, ...) __attribute__((format(printf, 4, 5)));
#endif
    ~MBXDialogue() override;

    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool keypress_tab() override;
    bool keypress_enter() override;
    bool keypress_escape() override;
    bool keyrelease_enter() override;
    bool keyrelease_escape() override;

    const ULXFlatButton* cancel_button() const { return _mCANCELButton; }

protected:
    Buttons buttons() const override { return {_mOKButton, _mCANCELButton, _mCloseButton}; }
    void draw_buttons() override;
#ifdef ORVT_MBX_INSTALLER
    void draw_content() override;
#endif

    ULXFlatButton* _mCANCELButton = nullptr;
    int _buttons_y = mbx::kButtonY; // top of the Ok and Cancel row
#ifdef ORVT_MBX_INSTALLER
    mbx::CaptionText _text;
#endif
};
