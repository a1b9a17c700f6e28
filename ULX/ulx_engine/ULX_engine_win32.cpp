// The Windows back end's share of the engine's life; its window services join here.
#include "ULX/ulx_engine/ULX_engine.h"

void ULXEngine::platform_close() {}
