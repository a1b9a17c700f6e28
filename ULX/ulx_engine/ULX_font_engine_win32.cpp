// Windows strings reach the font as single-byte codes.
#include "ULX/ulx_engine/ULX_font_engine.h"

bool ulx_locale_is_utf8() { return false; }
