// The standalone application's host shell: a minimal CLAP host around the product's built-in
// plug-in, with a main window holding its editor, a JACK client (jack_bridge.h) and the state
// file (state_file.h). One process runs one shell; its state is process-wide.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kits/clap/entry.h"

namespace EC40 {

// The program body: start-up, the 10 ms main loop, shut-down. Answers the exit status: 0 after
// a normal quit, 255 when the plug-in or its editor cannot be made.
int pcxmain(const clap_plugin_entry_t* entry, const char* product_code);

// Clears the 256 bytes of `ucn` and copies `name` (the product code when null) cut to 255.
void init_ucn(char (&ucn)[256], const char* name, const char* product_code);

// Sets the quit flag (Ok on the exit confirmation).
void pcxmain_post_quit();

}  // namespace EC40
