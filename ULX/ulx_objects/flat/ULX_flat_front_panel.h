// The image behind every widget of a panel: drawn first, and the source widgets restore from.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;

class ULXFlatFrontPanel {
public:
    explicit ULXFlatFrontPanel(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _width = w; }
    void set_height(int h) { _height = h; }
    void set_offset_x(int x) { _offset_x = x; }
    void set_offset_y(int y) { _offset_y = y; }
    void set_pixbuf(ulx_pixbuf* p) { _pixbuf = p; } // not owned

    void draw(ulx_pixbuf* surf);

private:
    int _width = 0, _height = 0, _offset_x = 0, _offset_y = 0;
    ulx_pixbuf* _pixbuf = nullptr;
    ULXEngine* _mUIEngine;
};
