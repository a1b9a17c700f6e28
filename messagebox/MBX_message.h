// The one-button box: title, Ok button, close cross, version label and maker line over the
// manager's background. Its kinds add their content (Info, Error, Alert, About).
#pragma once
#include "messagebox/MBX_box.h"

class MBXMessage : public MBXBox {
public:
    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool keypress_tab() override { return false; }
    bool keypress_enter() override;
    bool keypress_escape() override { return false; }
    bool keyrelease_enter() override;
    bool keyrelease_escape() override;

protected:
    Buttons buttons() const override { return {_mOKButton, _mCloseButton, nullptr}; }
    void draw_buttons() override;
};
