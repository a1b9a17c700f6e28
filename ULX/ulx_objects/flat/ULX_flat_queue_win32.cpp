// The Win32 engine has no dirty-rectangle queue yet; owners repaint from get_invalid_area.
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ulx_flat::queue(ULXEngine*, int, int, int, int, int) {}
