// The horizontal bar is the shared track laid along x.
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_horizontal.h"
