// The clickable area draws nothing; everything it does lives in its box.
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"
