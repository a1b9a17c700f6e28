// What the installer tests' stand-in for a copy-step program runs when it starts: reads a window
// back from the X server of DISPLAY, as any client would see it then, into a binary PPM file.
//   installer_window_probe WINDOW_ID OUTPUT   exit 0 with the file written, 1 otherwise
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

namespace {

// A colour channel of a pixel by the visual's mask, scaled to 8 bits.
int channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long max = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / max);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 1;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    XWindowAttributes a{};
    XImage* shot = nullptr;
    if (XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable)
        shot = XGetImage(d, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    FILE* out = shot ? std::fopen(argv[2], "wb") : nullptr;
    bool ok = out != nullptr;
    if (out) {
        std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(shot, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(channel(p, shot->red_mask)),
                                              static_cast<unsigned char>(channel(p, shot->green_mask)),
                                              static_cast<unsigned char>(channel(p, shot->blue_mask))};
                ok = ok && std::fwrite(rgb, 1, 3, out) == 3;
            }
        ok = std::fclose(out) == 0 && ok;
    }
    if (shot)
        XDestroyImage(shot);
    XCloseDisplay(d);
    return ok ? 0 : 1;
}
