// A stand-in libXrandr.so.2 reporting one monitor at (0, 0) whose size the test sets in
// ORVT_STUB_MONITOR ("1920x1080"), read at every query.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <cstdio>
#include <cstdlib>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
RRCrtc g_crtc = 201;
}

STUB_EXPORT XRRScreenResources* XRRGetScreenResourcesCurrent(Display*, Window)
{
    auto* r = static_cast<XRRScreenResources*>(std::calloc(1, sizeof(XRRScreenResources)));
    r->ncrtc = 1;
    r->crtcs = &g_crtc;
    return r;
}

STUB_EXPORT XRRCrtcInfo* XRRGetCrtcInfo(Display*, XRRScreenResources*, RRCrtc)
{
    auto* c = static_cast<XRRCrtcInfo*>(std::calloc(1, sizeof(XRRCrtcInfo)));
    unsigned w = 1920, h = 1080;
    if (const char* m = std::getenv("ORVT_STUB_MONITOR"))
        std::sscanf(m, "%ux%u", &w, &h);
    c->width = w;
    c->height = h;
    return c;
}

STUB_EXPORT void XRRFreeScreenResources(XRRScreenResources* r) { std::free(r); }
STUB_EXPORT void XRRFreeCrtcInfo(XRRCrtcInfo* c) { std::free(c); }
