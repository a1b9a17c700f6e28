// The one-button box: title, Ok button, close cross, version label and maker line over the
// manager's background. Its kinds add their content (Info, Error, Alert, About).
#pragma once
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_object.h"
#include "ULX/ulx_fonts/ULX_font_context.h"

class ULXFlatButton;
class ULXFlatLabel;

class MBXMessage : public MBXObject {
public:
    MBXMessage();
    ~MBXMessage() override;

    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool mouse_double_click(int x, int y, int button) override { return mouse_down(x, y, button); }
    bool mouse_moved(int x, int y, float dx, float dy) override;
    bool keypress_tab() override { return false; }
    bool keypress_enter() override;
    bool keypress_escape() override { return false; }
    bool keyrelease_tab() override { return false; }
    bool keyrelease_enter() override;
    bool keyrelease_escape() override;
    void redraw() override;
    void draw() override;
    void get_invalid_area(int* x, int* y, int* w, int* h) override;
    virtual void draw_title();

    // For tests and screenshots.
    const ULXFlatButton* ok_button() const { return _mOKButton; }
    const ULXFlatButton* close_button() const { return _mCloseButton; }

protected:
    // The content between the title and the buttons; none in a plain box.
    virtual void draw_content() {}
    void draw_maker_line();
    void draw_ok_button();
    void draw_close_button();
    void merge_rects(int x, int y, int w, int h) { _invalid.merge(x, y, w, h); }

    ULXFlatButton* _mOKButton = nullptr;
    ULXFlatButton* _mCloseButton = nullptr; // none in the installers' revision
    ULXFlatLabel* _mVersionLabel = nullptr;
    ULXFontContext _mFontContext;
    ulx_pixbuf* _close_button_pixbuf = nullptr;
    mbx::InvalidRect _invalid;
};
