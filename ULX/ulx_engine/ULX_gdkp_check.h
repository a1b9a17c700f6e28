// Whether bytes of a known length hold a whole GdkP image: the check a loader of images that
// do not come compiled into the module (a Windows resource) makes before wrapping them.
#pragma once
#include <cstddef>
#include <cstdint>

// True when `data` starts with the "GdkP" magic and a 24-byte header, the stride holds a row
// of 4-byte pixels, every row lies inside `size`, and every size fits the toolkit's int
// coordinates.
bool ulx_gdkp_fits(const uint8_t* data, size_t size);
