// The installers' box for long steps and the final report: title, caption, message, a progress
// bar and one button whose text and answer the creator chooses.
#pragma once
#include "messagebox/MBX_caption_text.h"
#include "messagebox/MBX_message.h"

class ULXFlatProgressBar;

class MBXProgress : public MBXMessage {
public:
    // The message is formatted once, by the rules of printf; outside text goes in as an
    // argument of "%s", never as the format.
    MBXProgress(int id, int action, const char* button_text, const char* caption, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    ~MBXProgress() override;

    // Fill fraction of the bar; shown by the next redraw. Values outside 0..1 pass unchanged.
    void set_progress(float fraction);

    // Any left press is taken, on the button or not.
    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool keyrelease_enter() override;
    bool keyrelease_escape() override;
    void redraw() override;

    // For tests.
    const ULXFlatButton* button() const { return _mOKButton; }
    const ULXFlatProgressBar* progress_bar() const { return _mProgressBar; }
    const char* caption() const { return _text.caption(); }
    const char* message() const { return _text.message(); }
    int action() const { return _mAction; }

protected:
    void draw_content() override;

private:
    ULXFlatProgressBar* _mProgressBar = nullptr;
    mbx::CaptionText _text;
    int _mAction = -1;
};
