// Windows strings reach the font as single-byte codes (the ANSI code page), never UTF-8.
#include "ULX/ulx_engine/ULX_font_engine.h"

bool ulx_locale_is_utf8() { return false; }

void ULXFontEngine::destroy_instance() { delete _mInstance; } // the destructor forgets the instance
