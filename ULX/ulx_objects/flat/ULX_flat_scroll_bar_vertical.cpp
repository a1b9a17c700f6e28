// The vertical bar is the shared track laid along y; its drag counts upward movement positive.
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
