// The installers' box for long steps and the final report: title, caption, message, a progress
// bar and one button whose text and answer the creator chooses.
#pragma once
#include "messagebox/MBX_chrome.h"
#include "messagebox/MBX_object.h"
#include "ULX/ulx_fonts/ULX_font_context.h"

class ULXFlatButton;
class ULXFlatLabel;
class ULXFlatProgressBar;

class MBXProgress : public MBXObject {
public:
    // The message is formatted once, by the rules of printf; outside text goes in as an
    // argument of "%s", never as the format.
    MBXProgress(int id, int action, const char* button_text, const char* caption, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    ~MBXProgress() override;

    // Fill fraction of the bar; shown by the next redraw. Values outside 0..1 pass unchanged.
    void set_progress(float fraction);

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

    // For tests.
    const ULXFlatButton* button() const { return _mButton; }
    const ULXFlatProgressBar* progress_bar() const { return _mProgressBar; }
    const char* caption() const { return _mCaptionBuffer; }
    const char* message() const { return _mMessageBuffer; }
    int action() const { return _mAction; }

private:
    ULXFlatButton* _mButton = nullptr;
    ULXFlatProgressBar* _mProgressBar = nullptr;
    ULXFlatLabel* _mVersionLabel = nullptr;
    ULXFontContext _mFontContext;
    mbx::InvalidRect _invalid;
    int _mAction = -1;
    char* _mMessageBuffer = nullptr;
    char* _mCaptionBuffer = nullptr;
};
