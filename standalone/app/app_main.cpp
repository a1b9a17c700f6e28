// One product's standalone application: the product's CLAP code is linked in, and its entry is
// the host shell's only plug-in.
#include "kits/clap/entry.h"
#include "orvt_product.h"
#include "standalone/shell/app_shell.h"

extern "C" const clap_plugin_entry_t clap_entry;

int main(int, char**) { return EC40::pcxmain(&clap_entry, ORVT_PRODUCT_CODE); }
