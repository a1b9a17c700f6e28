// A stand-in libXrandr.so.2 reporting two monitors side by side (1920x1080 at 0,0 and 2560x1440
// at 1920,0); built without XRRFreeCrtcInfo it plays an incomplete library.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <cstdlib>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
RRCrtc g_crtcs[2] = {101, 102};
} // namespace

STUB_EXPORT XRRScreenResources* XRRGetScreenResourcesCurrent(Display*, Window)
{
    auto* r = static_cast<XRRScreenResources*>(std::calloc(1, sizeof(XRRScreenResources)));
    r->ncrtc = 2;
    r->crtcs = g_crtcs;
    return r;
}

STUB_EXPORT XRRCrtcInfo* XRRGetCrtcInfo(Display*, XRRScreenResources*, RRCrtc crtc)
{
    auto* c = static_cast<XRRCrtcInfo*>(std::calloc(1, sizeof(XRRCrtcInfo)));
    if (crtc == 101) {
        c->width = 1920;
        c->height = 1080;
    } else {
        c->x = 1920;
        c->width = 2560;
        c->height = 1440;
    }
    return c;
}

STUB_EXPORT void XRRFreeScreenResources(XRRScreenResources* r) { std::free(r); }

#ifndef STUB_WITHOUT_FREE_CRTC
STUB_EXPORT void XRRFreeCrtcInfo(XRRCrtcInfo* c) { std::free(c); }
#endif
