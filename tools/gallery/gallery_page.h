// A page of the review gallery: a pixel buffer owned by an image that can be saved as PNG.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "tools/imagegen/png_writer.h"
#include <string>

namespace orvt::gallery {

struct Page {
    Page(int w, int h, int r, int g, int b)
    {
        image.width = w;
        image.height = h;
        image.rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            image.rgba[i * 4 + 0] = uint8_t(r);
            image.rgba[i * 4 + 1] = uint8_t(g);
            image.rgba[i * 4 + 2] = uint8_t(b);
            image.rgba[i * 4 + 3] = 255;
        }
        pb = {unsigned(w), unsigned(h), unsigned(w) * 4, 4, image.rgba.data()};
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ulx_pixbuf* get() { return &pb; }

    imagegen::RgbaImage image;
    ulx_pixbuf pb;
};

bool write_text_pages(const std::string& dir);
bool write_shape_pages(const std::string& dir);
bool write_widget_pages(const std::string& dir);

} // namespace orvt::gallery
