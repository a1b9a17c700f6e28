// The one writer of log lines: "[<build tag>] " then the formatted message, flushed at once.
// Messages carry their own trailing newline. The Windows builds write nothing.
#pragma once

// Defined once by every deliverable (and test program): "ORV731EA-VST3", "ORV731EB-CLAP", ...
extern const char ulx_build_tag[];

void diagnostic_msg(const char* msg, ...) __attribute__((format(printf, 1, 2)));
