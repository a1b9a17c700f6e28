// The Windows builds write no log lines.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

void diagnostic_msg(const char*, ...) {}
