// What the one- and two-button boxes share: Ok button, close cross, version label and maker
// line over the manager's background, the full draw and the redraw of changed buttons.
#pragma once
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_object.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include <array>

class ULXFlatButton;
class ULXFlatLabel;

class MBXBox : public MBXObject {
public:
    MBXBox();
    ~MBXBox() override;

    bool mouse_double_click(int x, int y, int button) override { return mouse_down(x, y, button); }
    bool keyrelease_tab() override { return false; }
    // A held button follows the pointer: pressed while it is over the button.
    bool mouse_moved(int x, int y, float dx, float dy) override;
    void redraw() override;
    void draw() override;
    void get_invalid_area(int* x, int* y, int* w, int* h) override;

    // For tests and screenshots.
    const ULXFlatButton* ok_button() const { return _mOKButton; }
    const ULXFlatButton* close_button() const { return _mCloseButton; }

protected:
    // Every button a redraw looks at, in its order; null slots are skipped.
    using Buttons = std::array<ULXFlatButton*, 3>;
    virtual Buttons buttons() const = 0;
    virtual void draw_title();
    // The content between the title and the buttons; none in a plain box.
    virtual void draw_content() {}
    virtual void draw_buttons() = 0;
    void draw_maker_line();
    // Every button's press ends, ahead of the answer a release gives.
    void end_updates();
    void merge_rects(int x, int y, int w, int h) { _invalid.merge(x, y, w, h); }

    ULXFlatButton* _mOKButton = nullptr;
    ULXFlatButton* _mCloseButton = nullptr; // none in the installers' revision
    ULXFlatLabel* _mVersionLabel = nullptr;
    ULXFontContext _mFontContext;
    ulx_pixbuf* _close_button_pixbuf = nullptr;
    mbx::InvalidRect _invalid;
};
