// X11 window images: creation with the editor pattern, blits and the Catmull-Rom stretch
// from pixel buffers, and putting them on a window plainly, dimmed or grey.
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_window_image.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Builds client-side XImages, fills them with a pattern or pixbuf pixels packed to the image's
// channel masks, and sends clipped parts of them to windows. The pixbuf blits write into the image
// only; a later draw call puts it on a window. The dimmed and grey draws rewrite the whole image,
// run the plain draw and restore the bytes, so the three share one clipping path. Functions here
// that lock _ulx_display_mutex do so themselves, and it is a plain std::mutex, so callers must not
// hold it.
ULXChannelMasks masks_of(const XImage* img)
{
    return ULXChannelMasks(uint32_t(img->red_mask), uint32_t(img->green_mask), uint32_t(img->blue_mask));
}

// Clips (sx, sy, w, h) to the image and moves (dx, dy) along; false when nothing is left.
bool clip_to_image(const XImage* img, int& sx, int& sy, int& dx, int& dy, int& w, int& h)
{
    // A negative start shortens the width and shifts the target, so each remaining pixel keeps its
    // place: sx -3, dx 5, w 10 becomes sx 0, dx 8, w 7.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    // A start beyond the right or bottom edge makes the size zero or negative, which the return
    // reports as nothing left.
    w = std::min(w, img->width - sx);
    h = std::min(h, img->height - sy);
    return w > 0 && h > 0;
}

// Runs put() with every pixel of the image changed by f, then puts the original back.
template <class F, class Put>
void with_transformed(XImage* img, F&& f, Put&& put)
{
    // bytes_per_line includes row padding, so the copy covers the complete buffer, however small
    // the rectangle drawn.
    const size_t bytes = size_t(img->bytes_per_line) * size_t(img->height);
    std::vector<char> saved(img->data, img->data + bytes);
    const ULXChannelMasks m = masks_of(img);
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x)
            XPutPixel(img, x, y, f(m, XGetPixel(img, x, y), y));
    // The bytes can be restored straight after this because XPutImage has copied the pixels into
    // its request by the time it returns.
    put();
    std::memcpy(img->data, saved.data(), bytes);
}

} // namespace

ULXWindowImage* ULXEngine::ulx_pixmap_create(int w, int h, int)
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    const Backend& b = *_backend;
    if (!b._display || w <= 0 || h <= 0)
        return nullptr;
    // Passing 0 for the line length lets Xlib work it out from the width and 32-bit padding, so
    // the buffer can be sized only afterwards.
    XImage* img = XCreateImage(b._display, static_cast<Visual*>(b._visual), unsigned(b._depth), ZPixmap, 0, nullptr,
                               unsigned(w), unsigned(h), 32, 0);
    if (!img)
        return nullptr;
    // The memory must come from the malloc family, since XDestroyImage frees it together with the
    // image.
    img->data = static_cast<char*>(std::calloc(size_t(img->bytes_per_line) * size_t(h), 1));
    if (!img->data) {
        XDestroyImage(img);
        return nullptr;
    }
    return new ULXWindowImage{img};
}

ULXWindowImage* ULXEngine::ulx_pixmap_create(int w, int h, int r, int g, int b, int handleSize, int handleMargin,
                                             int gridSize, int dotSize, int window)
{
    // The plain overload takes and releases the display mutex, so this one must not lock it first.
    ULXWindowImage* image = ulx_pixmap_create(w, h, window);
    if (!image)
        return nullptr;
    XImage* img = image->ximage;
    const ULXPattern p{w, h, r, g, b, std::max(handleSize, 5), handleMargin, gridSize, dotSize};
    const ULXChannelMasks m = masks_of(img);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ULXRgb c = ulx_pattern_pixel(p, x, y);
            // Black pixels are skipped because the buffer starts out zeroed.
            if (c.r | c.g | c.b)
                XPutPixel(img, x, y, m.pack(c.r, c.g, c.b));
        }
    return image;
}

void ULXEngine::ulx_pixmap_destroy(ULXWindowImage* image)
{
    if (!image)
        return;
    // This frees the pixels as well as the XImage, leaving just the wrapper to delete.
    XDestroyImage(image->ximage);
    delete image;
}

void ULXEngine::ulx_blit_pixbuf(const ulx_pixbuf* pixbuf, ULXWindowImage* window_image, int sx, int sy, int dx,
                                int dy, int w, int h)
{
    if (!pixbuf || !pixbuf->pixbuf_data || !window_image)
        return;
    XImage* image = window_image->ximage;
    // Unlike clip_to_image, this moves a negative start to 0 without shifting dx: sx -3, dx 5, w
    // 10 draws source columns 0 to 9 at 5 to 14.
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    w = std::min(w, int(pixbuf->x_size) - sx);
    h = std::min(h, int(pixbuf->y_size) - sy);
    const ULXChannelMasks m = masks_of(image);
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    for (int j = 0; j < h; ++j) {
        const int y = dy + j;
        if (y < 0 || y >= image->height)
            continue; // the image is not the caller's to overrun either
        // Source rows are x_size * 4 bytes with no padding; the fourth byte of a pixel is ignored.
        const uint8_t* s = pixbuf->pixbuf_data + (size_t(sy + j) * pixbuf->x_size + size_t(sx)) * 4;
        for (int i = 0; i < w; ++i, s += 4) {
            const int x = dx + i;
            if (x >= 0 && x < image->width)
                XPutPixel(image, x, y, m.pack(s[0], s[1], s[2]));
        }
    }
}

void ULXEngine::ulx_stretch_blit_pixbuf_CATROM3(const ulx_pixbuf* src, ULXWindowImage* dest_image, int dest_x,
                                                int dest_y, int dest_w, int dest_h, int offset_x, int offset_y,
                                                float magnification)
{
    if (!dest_image)
        return;
    XImage* dest = dest_image->ximage;
    const ULXChannelMasks m = masks_of(dest);
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    // The image size goes into the stretch plan, which confines the writes to the image, so the
    // writer needs no bounds check. A null source draws nothing.
    ulx_stretch_catrom3(src, dest->width, dest->height, dest_x, dest_y, dest_w, dest_h, offset_x, offset_y,
                        magnification,
                        [&](int x, int y, int r, int gr, int b) { XPutPixel(dest, x, y, m.pack(r, gr, b)); });
}

void ULXEngine::ulx_draw_ulx_drawable(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                      int h)
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    Display* d = _backend->_display;
    if (!d || !image || !slot_ok(window) || !_window_list[window].used)
        return;
    if (!clip_to_image(image->ximage, sx, sy, dx, dy, w, h))
        return;
    const Window xw = _window_list[window].window_id;
    GC gc = XCreateGC(d, xw, 0, nullptr);
    // The request is only queued here; nothing in this function flushes the connection.
    XPutImage(d, xw, gc, image->ximage, sx, sy, dx, dy, unsigned(w), unsigned(h));
    XFreeGC(d, gc);
}

void ULXEngine::ulx_draw_ulx_drawable_dim(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                          int h)
{
    if (!image)
        return;
    with_transformed(
        image->ximage,
        [](const ULXChannelMasks& m, unsigned long px, int) {
            const ULXRgb c = ulx_dim_pixel(m.unpack(uint32_t(px)));
            return (unsigned long)m.pack(c.r, c.g, c.b);
        },
        [&] { ulx_draw_ulx_drawable(window, image, sx, sy, dx, dy, w, h); });
}

void ULXEngine::ulx_draw_ulx_drawable_mono(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy,
                                           int w, int h, float stripeSize)
{
    if (!image)
        return;
    // The row handed to the grey conversion is the image's own, so the striping does not depend on
    // where in the window it is drawn.
    with_transformed(
        image->ximage,
        [stripeSize](const ULXChannelMasks& m, unsigned long px, int row) {
            const int grey = ulx_mono_grey(m.unpack(uint32_t(px)), row, stripeSize);
            return (unsigned long)m.pack(grey, grey, grey);
        },
        [&] { ulx_draw_ulx_drawable(window, image, sx, sy, dx, dy, w, h); });
}
