// Repaint requests go to the X11 engine's dirty rectangles.
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ulx_flat::queue(ULXEngine* engine, int window, int x, int y, int w, int h)
{
    if (engine)
        engine->ulx_queue_ulx_draw_area(window, x, y, w, h);
}
