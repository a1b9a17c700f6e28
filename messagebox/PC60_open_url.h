// How the Linux web-link opener is started, open for tests.
#pragma once
#include <vector>

namespace PC60 {

// A copy of the environment list without LD_LIBRARY_PATH, null-terminated; the strings are
// the originals'.
std::vector<char*> opener_environment(char** env);
// Runs opener (looked up on PATH) with url as its one argument and waits for it: its exit
// status, 127 when it cannot start.
int run_url_opener(const char* opener, const char* url);

} // namespace PC60
