// The module's life cycle on this platform.
#pragma once

#ifdef _WIN32
#include "vst3/common/plug_module_win32.h"
#else
#include "vst3/common/plug_module_posix.h"
#endif
