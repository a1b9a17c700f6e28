// The locale's character set, read where the host process left it.
#include "ULX/ulx_engine/ULX_font_engine.h"
#include <cstring>
#include <langinfo.h>

bool ulx_locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }
