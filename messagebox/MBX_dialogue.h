// The two-button box: Ok (default) and Cancel, the close cross, version label and maker line.
// Tab moves the default, Enter presses it, Escape answers Cancel.
#pragma once
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_object.h"
#include "ULX/ulx_fonts/ULX_font_context.h"

class ULXFlatButton;
class ULXFlatLabel;

class MBXDialogue : public MBXObject {
public:
    MBXDialogue();
#ifdef ORVT_MBX_INSTALLER
    // The installers' question: a white caption and a message, as the exit dialogue shows them.
    MBXDialogue(int id, const char* caption, const char* format, ...) __attribute__((format(printf, 4, 5)));
#endif
    ~MBXDialogue() override;

    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool mouse_double_click(int x, int y, int button) override { return mouse_down(x, y, button); }
    bool mouse_moved(int x, int y, float dx, float dy) override;
    bool keypress_tab() override;
    bool keypress_enter() override;
    bool keypress_escape() override;
    bool keyrelease_tab() override { return false; }
    bool keyrelease_enter() override;
    bool keyrelease_escape() override;
    void redraw() override;
    void draw() override;
    void get_invalid_area(int* x, int* y, int* w, int* h) override;

    const ULXFlatButton* ok_button() const { return _mOKButton; }
    const ULXFlatButton* cancel_button() const { return _mCANCELButton; }
    const ULXFlatButton* close_button() const { return _mCloseButton; }

protected:
    virtual void draw_content();
    void draw_title();
    void draw_maker_line();
    void draw_buttons();
    void merge_rects(int x, int y, int w, int h) { _invalid.merge(x, y, w, h); }

    ULXFlatButton* _mOKButton = nullptr;
    ULXFlatButton* _mCANCELButton = nullptr;
    ULXFlatButton* _mCloseButton = nullptr; // none in the installers' revision
    ULXFlatLabel* _mVersionLabel = nullptr;
    ULXFontContext _mFontContext;
    ulx_pixbuf* _close_button_pixbuf = nullptr;
    mbx::InvalidRect _invalid;
#ifdef ORVT_MBX_INSTALLER
    char* _mMessageBuffer = nullptr;
    char* _mCaptionBuffer = nullptr;
#endif
};
