// Log lines on standard output. Two writes (prefix, message) without a lock of our own: a
// line from another thread may fall between them.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include <cstdarg>
#include <cstdio>

void diagnostic_msg(const char* msg, ...)
{
    std::printf("[%s] ", ulx_build_tag);
    va_list args;
    va_start(args, msg);
    std::vprintf(msg, args);
    va_end(args);
    std::fflush(stdout);
}
