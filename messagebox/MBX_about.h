// The About box (id 131): the product's title, a short text and the maker's web site as a link.
// A press on the link or on Ok answers on release wherever the pointer is then.
#pragma once
#include "messagebox/MBX_message.h"

class ULXFlatClickableArea;

class MBXAboutMessage : public MBXMessage {
public:
    MBXAboutMessage();
    ~MBXAboutMessage() override;

    bool mouse_down(int x, int y, int button) override;
    bool mouse_up(int x, int y, int button) override;
    bool mouse_double_click(int x, int y, int button) override { return mouse_down(x, y, button); }
    bool mouse_moved(int x, int y, float dx, float dy) override;

    const ULXFlatClickableArea* link() const { return _mClickableURL; }

protected:
    void draw_content() override;

private:
    ULXFlatClickableArea* _mClickableURL = nullptr;
};
