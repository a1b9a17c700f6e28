// The fonts built into the toolkit; their atlases are generated when the project is built.
#pragma once
#include "ULX/ulx_fonts/ULX_font.h"

// Only fonts a deliverable names are linked into it: each lives in its own object file.
extern const ULXFont ULXFont_DejaVuSans;       // "DejaVu Sans", 64 px, the default of every context
extern const ULXFont ULXFont_DejaVuSans_Small; // "DejaVu Sans Small", 32 px
extern const ULXFont ULXFont_Saira;            // "Saira", 64 px
extern const ULXFont ULXFont_Michroma;         // "Michroma", 64 px
extern const ULXFont ULXFont_Arial;            // "Arial", 64 px
extern const ULXFont ULXFont_Arial_Small;      // "Arial Small", 32 px

extern const ULXGlyph ULXGlyphDefs_DejaVuSans[95];
extern const ULXGlyph ULXGlyphDefs_DejaVuSans_Small[95];
extern const ULXGlyph ULXGlyphDefs_Saira[95];
extern const ULXGlyph ULXGlyphDefs_Michroma[95];
extern const ULXGlyph ULXGlyphDefs_Arial[95];
extern const ULXGlyph ULXGlyphDefs_Arial_Small[95];
