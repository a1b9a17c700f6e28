// Where a font descriptor's atlas blob lives in this build.
#pragma once

// The GdkP blob a descriptor's glyphMap stands for: the bytes themselves, or (Windows) the
// module's "BINARY" resource of that number; null when the resource is missing.
const unsigned char* ulx_glyph_map_blob(const unsigned char* glyphMap);
