// Windows window images: 24-bit top-down DIB sections (bytes B, G, R, rows padded to 4 bytes),
// the editor pattern, blits and the Catmull-Rom stretch into them, BitBlt onto the window
// plainly, dimmed or grey, GDI's batch handed over; images from the module's "BINARY" resources.
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "ULX/ulx_engine/ULX_gdkp_check.h"
#include "ULX/ulx_engine/ULX_window_image.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Builds window images as DIB sections whose bytes the code writes directly, and lets GDI copy
// them to the window. Images start black and are then filled by the pattern, the pixbuf blit or
// the stretch, which all write through put_rgb. The dim and grey draws change the pixels in place
// around the plain draw and restore them afterwards. Each image owns its bitmap until
// ulx_pixmap_destroy, and a draw needs a slot in use for its device contexts.
ULXWindowImage* make_dib(HDC dc, int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    const int stride = (3 * w + 3) & ~3;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    bi.bmiHeader.biSizeImage = DWORD(stride) * DWORD(h); // rows are padded
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    std::memset(bits, 0, size_t(stride) * size_t(h));
    return new ULXWindowImage{bitmap, static_cast<uint8_t*>(bits), stride, w, h};
}

// Checks no bounds: callers must keep x and y inside the image. The stride, not three times the
// width, leads from row to row; at width 5 a row holds 15 pixel bytes but takes 16.
inline void put_rgb(ULXWindowImage* img, int x, int y, int r, int g, int b)
{
    uint8_t* p = img->bits + size_t(y) * size_t(img->stride) + size_t(x) * 3;
    p[0] = uint8_t(b);
    p[1] = uint8_t(g);
    p[2] = uint8_t(r);
}

// Runs put() with every pixel of the image changed by f, then puts the original back.
template <class F, class Put>
void with_transformed(ULXWindowImage* img, F&& f, Put&& put)
{
    const size_t bytes = size_t(img->stride) * size_t(img->height);
    // Whole rows are saved, padding included, so one copy restores them. The cost follows the size
    // of the image, not the area drawn.
    std::vector<uint8_t> saved(img->bits, img->bits + bytes);
    for (int y = 0; y < img->height; ++y) {
        // Recomputed for each row, because stepping 3 bytes per pixel stops short of the padding.
        uint8_t* p = img->bits + size_t(y) * size_t(img->stride);
        for (int x = 0; x < img->width; ++x, p += 3) {
            const ULXRgb c = f(ULXRgb{p[2], p[1], p[0]}, y);
            p[0] = uint8_t(c.b);
            p[1] = uint8_t(c.g);
            p[2] = uint8_t(c.r);
        }
    }
    put();
    std::memcpy(img->bits, saved.data(), bytes);
}

} // namespace

ULXWindowImage* ULXEngine::ulx_pixmap_create(int w, int h, int window)
{
    // A window out of range or not in use gives a null context. The image can still be made, since
    // a DIB section with DIB_RGB_COLORS takes no palette from the context.
    HDC dc = slot_ok(window) && _window_list[window].used ? _backend->_slots[window].window_dc : nullptr;
    return make_dib(dc, w, h);
}

ULXWindowImage* ULXEngine::ulx_pixmap_create(int w, int h, int r, int g, int b, int handleSize, int handleMargin,
                                             int gridSize, int dotSize, int window)
{
    ULXWindowImage* img = ulx_pixmap_create(w, h, window);
    if (!img)
        return nullptr;
    const ULXPattern p{w, h, r, g, b, handleSize, handleMargin, gridSize, dotSize};
    // make_dib has already refused sizes of zero or less, so each pixel visited here lies inside
    // the image.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ULXRgb c = ulx_pattern_pixel(p, x, y);
            put_rgb(img, x, y, c.r, c.g, c.b);
        }
    return img;
}

void ULXEngine::ulx_pixmap_destroy(ULXWindowImage* image)
{
    if (!image)
        return;
    // The bitmap must not be selected into a device context at this point, or GDI refuses to
    // delete it; the plain draw deselects it after each blit.
    DeleteObject(image->bitmap);
    delete image;
}

void ULXEngine::ulx_blit_pixbuf(const ulx_pixbuf* pixbuf, ULXWindowImage* image, int sx, int sy, int dx, int dy,
                                int w, int h)
{
    if (!pixbuf || !pixbuf->pixbuf_data || !image)
        return;
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    // Cuts the area to what the pixbuf holds: 100 pixels wide with sx 90 and w 20 leaves 10. A
    // start beyond the edge makes the width negative and the loop does not run.
    w = std::min(w, int(pixbuf->x_size) - sx);
    h = std::min(h, int(pixbuf->y_size) - sy);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int x = dx + i, y = dy + j;
            // The destination is clipped pixel by pixel, so dx and dy may be negative or reach
            // past the edge.
            if (x < 0 || y < 0 || x >= image->width || y >= image->height)
                continue;
            // Source pixels take 4 bytes with no padding between rows; the first three are R, G
            // and B, and the fourth is ignored, so nothing is blended.
            const uint8_t* s = pixbuf->pixbuf_data + (size_t(sy + j) * pixbuf->x_size + size_t(sx + i)) * 4;
            put_rgb(image, x, y, s[0], s[1], s[2]);
        }
}

void ULXEngine::ulx_stretch_blit_pixbuf_CATROM3(const ulx_pixbuf* src, ULXWindowImage* dest, int dest_x, int dest_y,
                                                int dest_w, int dest_h, int offset_x, int offset_y,
                                                float magnification)
{
    if (!dest)
        return;
    // The image's size goes along with the target rectangle because put_rgb, which stores the
    // results, does no clipping.
    ulx_stretch_catrom3(src, dest->width, dest->height, dest_x, dest_y, dest_w, dest_h, offset_x, offset_y,
                        magnification,
                        [dest](int x, int y, int r, int g, int b) { put_rgb(dest, x, y, r, g, b); });
}

void ULXEngine::ulx_draw_ulx_drawable(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                      int h)
{
    if (!image || !slot_ok(window) || !_window_list[window].used)
        return;
    const Backend::Slot& s = _backend->_slots[window];
    // Clamping to the full width keeps the remainder below from going negative: at width 200, sx
    // 150 and w 100 copy 50 pixels, and sx 300 copies none.
    sx = std::clamp(sx, 0, image->width);
    sy = std::clamp(sy, 0, image->height);
    HGDIOBJ before = SelectObject(s.memory_dc, image->bitmap);
    BitBlt(s.window_dc, dx, dy, std::min(w, image->width - sx), std::min(h, image->height - sy), s.memory_dc, sx, sy,
           SRCCOPY);
    // A bitmap can be selected into only one device context at a time, so the earlier object goes
    // back and leaves the image free for later use.
    SelectObject(s.memory_dc, before);
}

void ULXEngine::ulx_draw_ulx_drawable_dim(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                          int h)
{
    if (!image)
        return;
    with_transformed(
        image, [](ULXRgb c, int) { return ulx_dim_pixel(c); },
        [&] { ulx_draw_ulx_drawable(window, image, sx, sy, dx, dy, w, h); });
}

void ULXEngine::ulx_draw_ulx_drawable_mono(int window, ULXWindowImage* image, int sx, int sy, int dx, int dy, int w,
                                           int h, float stripeSize)
{
    if (!image)
        return;
    with_transformed(
        image,
        [stripeSize](ULXRgb c, int row) {
            // The row counts from the top of the image, not of the window, so the stripes stay
            // with the picture wherever it is drawn.
            const int grey = ulx_mono_grey(c, row, stripeSize);
            return ULXRgb{grey, grey, grey};
        },
        [&] { ulx_draw_ulx_drawable(window, image, sx, sy, dx, dy, w, h); });
}

bool ULXEngine::ulx_wait_until_drawn(int, int)
{
    // The blits went to the window's device context on this thread; GDI only holds them back in
    // the thread's batch, which this hands over.
    GdiFlush();
    return true;
}

ulx_pixbuf* ulx_pixbuf_new_from_inline(unsigned resource_id)
{
    HMODULE module = ulx_module_handle();
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(resource_id), "BINARY");
    if (!res)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, res);
    // Resource memory belongs to the module and stays mapped while it is loaded, so nothing is
    // freed on the way out.
    const auto* data = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = SizeofResource(module, res);
    // Short resources are turned away before the signature or the header is read.
    if (!data || size < 24)
        return nullptr;
    if (std::memcmp(data, "GdkP", 4) != 0) {
        std::fputs("ulx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n", stdout);
        std::fflush(stdout);
        return nullptr;
    }
    // Pixels must lie inside the resource: a short or inconsistent header gets no buffer.
    if (!ulx_gdkp_fits(data, size))
        return nullptr;
    // The pointer argument selects the other overload, which reads the bytes in memory, so this is
    // no recursion.
    return ulx_pixbuf_new_from_inline(data);
}
