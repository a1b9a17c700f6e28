// Protects the Windows window image and resource images: padded 24-bit rows in B, G, R order, the pattern, the stretch and unscaled blits, the plain, dimmed and grey draws, and "BINARY" resources.
#include "win32_test_util.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

using namespace ulx_win32_test;

namespace {

// Fields follow the byte order in memory, so a failure prints blue first. They are int because
// uint8_t would print as characters.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
Bgr at(const ULXWindowImage* img, int x, int y)
{
    // The stride includes the padding. Stepping by 3 * width would drift: width 5 has 15 bytes of
    // pixels in a row of 16.
    const uint8_t* p = img->bits + y * img->stride + 3 * x;
    return {p[0], p[1], p[2]};
}
std::ostream& operator<<(std::ostream& o, const Bgr& c) { return o << c.b << "," << c.g << "," << c.r; }

} // namespace

TEST_F(Win32Engine, WindowImageRowsArePaddedAndStartBlack)
{
    // A row is 3 * width bytes rounded up to a multiple of 4: width 3 needs 9 and takes 12, while
    // width 4 needs exactly 12.
    const struct {
        int w, stride;
    } rows[] = {{1, 4}, {3, 12}, {4, 12}, {5, 16}, {100, 300}};
    for (const auto& r : rows) {
        ULXWindowImage* img = e->ulx_pixmap_create(r.w, 3, -1);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->stride, r.stride) << r.w;
        DIBSECTION ds{};
        // With the size of a DIBSECTION, GetObject also fills in the bitmap header, so the
        // engine's stride is compared with what GDI itself uses.
        ASSERT_TRUE(GetObjectA(img->bitmap, sizeof(ds), &ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, r.stride);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
        EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(r.stride * 3)) << r.w; // the padded size
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < r.w; ++x)
                EXPECT_EQ(at(img, x, y), (Bgr{0, 0, 0}));
        e->ulx_pixmap_destroy(img);
    }
    EXPECT_EQ(e->ulx_pixmap_create(0, 3, -1), nullptr);
    e->ulx_pixmap_destroy(nullptr);
}

TEST_F(Win32Engine, PatternIsWrittenBlueFirst)
{
    ULXWindowImage* img = e->ulx_pixmap_create(100, 100, 112, 112, 112, 20, 1, 8, 1, -1);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(at(img, 0, 0), (Bgr{32, 32, 32}));
    EXPECT_EQ(at(img, 1, 0), (Bgr{0, 0, 0}));
    // A grey dot looks the same in either channel order, so this pixel is the one that proves it:
    // (197, 142, 0) in RGB is stored as 0, 142, 197.
    EXPECT_EQ(at(img, 98, 98), (Bgr{0, 142, 197})); // orange grip
    EXPECT_EQ(at(img, 79, 79), (Bgr{0, 0, 0}));
    e->ulx_pixmap_destroy(img);
}

TEST_F(Win32Engine, BlitsWriteBlueGreenRed)
{
    ulx_pixbuf* src = ulx_pixbuf_new_with_allocation(3, 2);
    // Each pixel gets its own values, so a wrong position or channel order shows up. Pixel 4 sits
    // at (1, 1) with red 40, green 41 and blue 42.
    for (int i = 0; i < 6; ++i)
        ulxline_copy_pixel_to_pixbuf(src, i % 3, i / 3, 10 * i, 10 * i + 1, 10 * i + 2, 255);
    ULXWindowImage* img = e->ulx_pixmap_create(5, 4, -1);
    e->ulx_stretch_blit_pixbuf_CATROM3(src, img, 0, 0, 5, 4, 1, 1, 1.0f); // identity, moved by (1, 1)
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(img, 1 + i % 3, 1 + i / 3), (Bgr{10 * i + 2, 10 * i + 1, 10 * i})) << i;
    EXPECT_EQ(at(img, 0, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(at(img, 4, 3), (Bgr{0, 0, 0}));
    // From source (1, 1) just two pixels of one row remain, so the 10 x 10 request writes (3, 2)
    // and (4, 2). At (3, 2) pixel 4 replaces pixel 5, which the stretch blit had put there.
    e->ulx_blit_pixbuf(src, img, 1, 1, 3, 2, 10, 10); // clipped to the source and the image
    EXPECT_EQ(at(img, 3, 2), (Bgr{42, 41, 40}));
    EXPECT_EQ(at(img, 4, 2), (Bgr{52, 51, 50}));
    EXPECT_EQ(at(img, 4, 3), (Bgr{0, 0, 0}));
    e->ulx_pixmap_destroy(img);
    ulx_pixbuf_destroy_with_allocation(src);
}

TEST_F(Win32Engine, DrawsReachTheWindowAndLeaveTheImageAsItWas)
{
    // GetPixel needs visible pixels on the screen. A dialog has no parent, so showing it is
    // enough, whereas a child of the hidden host would stay invisible.
    const int w = e->backend().create_new_ulx_dialog_window(16, 8, 1.0f, nullptr);
    ASSERT_GE(w, 0);
    e->show_ulx_window(w);
    // Messages from showing the window get time to be handled first, so a late repaint does not
    // cover the draws.
    pump(50);
    ULXWindowImage* img = e->ulx_pixmap_create(16, 8, w);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = img->bits + y * img->stride + 3 * x;
            p[0] = 255; // white
            p[1] = 255;
            p[2] = 255;
        }
    HDC dc = GetDC(ulx_hwnd(e->get_sys_window_from_ulx_window(w)));
    const struct {
        int mode;
        COLORREF row0, row2;
    } rows[] = {{0, RGB(255, 255, 255), RGB(255, 255, 255)},
                {1, RGB(127, 127, 127), RGB(127, 127, 127)},
                {2, RGB(194, 194, 194), RGB(221, 221, 221)}}; // stripes of two rows at stripe size 1
    // The modes share one image, so a draw that left its dimmed pixels behind would also spoil the
    // next mode.
    for (const auto& r : rows) {
        if (r.mode == 0)
            e->ulx_draw_ulx_drawable(w, img, 0, 0, 0, 0, 16, 8);
        else if (r.mode == 1)
            e->ulx_draw_ulx_drawable_dim(w, img, 0, 0, 0, 0, 16, 8);
        else
            e->ulx_draw_ulx_drawable_mono(w, img, 0, 0, 0, 0, 16, 8, 1.0f);
        // GDI may batch drawing calls. They must be finished before the image's bits are read
        // directly below.
        GdiFlush();
        EXPECT_EQ(GetPixel(dc, 3, 0), r.row0) << r.mode;
        EXPECT_EQ(GetPixel(dc, 3, 2), r.row2) << r.mode;
        EXPECT_EQ(at(img, 3, 0), (Bgr{255, 255, 255})); // restored
    }
    // Source origins are clamped into the image and the size to what is left of it.
    e->ulx_draw_ulx_drawable(w, img, -4, 100, 0, 0, 16, 8);
    ReleaseDC(ulx_hwnd(e->get_sys_window_from_ulx_window(w)), dc);
    e->ulx_pixmap_destroy(img);
}

TEST(Win32Images, BinaryResourcesBecomeWrappingBuffers)
{
    // The unsigned argument selects the overload that takes a resource number; the other one takes
    // a pointer to the image bytes.
    ulx_pixbuf* p = ulx_pixbuf_new_from_inline(2000u);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x_size, 1u);
    EXPECT_EQ(p->y_size, 1u);
    EXPECT_EQ(p->bytes_per_line, 4u);
    // The pixels keep the red, green, blue, alpha order of the resource; the blue-first order
    // belongs to window images.
    EXPECT_EQ(p->pixbuf_data[0], 10);
    EXPECT_EQ(p->pixbuf_data[1], 20);
    EXPECT_EQ(p->pixbuf_data[2], 30);
    EXPECT_EQ(p->pixbuf_data[3], 255);
    ulx_pixbuf_destroy(p);
    EXPECT_EQ(ulx_pixbuf_new_from_inline(2001u), nullptr); // wrong magic
    EXPECT_EQ(ulx_pixbuf_new_from_inline(2002u), nullptr); // pixels beyond the resource
    EXPECT_EQ(ulx_pixbuf_new_from_inline(2999u), nullptr); // no such resource
}
