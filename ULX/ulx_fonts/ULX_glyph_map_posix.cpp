// Linux builds carry every atlas as an array.
#include "ULX/ulx_fonts/ULX_glyph_map.h"

const unsigned char* ulx_glyph_map_blob(const unsigned char* glyphMap)
{
    return glyphMap;
}
