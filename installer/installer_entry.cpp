// The installer program's entry: banner, the refusal to run as root, signals, the run and the
// removal of the temporary folder on every way out.
#include "installer/AD16_installer_main.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "orvt_maker.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void banner()
{
    std::fputs("\n", stdout);
    std::fflush(stdout);
    const char* stars = "*********************************************\n";
    diagnostic_msg("%s", stars);
    char maker[64];
    std::snprintf(maker, sizeof maker, "* %-42s*\n", ORVT_MAKER_NAME);
    diagnostic_msg("%s", maker);
    diagnostic_msg("* Universal application installer for Linux *\n");
    diagnostic_msg("%s\n", stars);
    diagnostic_msg("> Starting...\n\n");
}

} // namespace

int main()
{
    banner();
    if (getuid() == 0) {
        diagnostic_msg("You appear to be running the installer as root.\n");
        diagnostic_msg("Please restart the installer as a normal user. You\n");
        diagnostic_msg("will be prompted for your user or admin password\n");
        diagnostic_msg("during the installation process if necessary.\n\n");
        diagnostic_msg("Exit.\n\n");
        std::exit(-1);
    }
    AD16::InstallerMain::install_signal_handlers();
    AD16::InstallerMain* im = AD16::InstallerMain::Instance(true);
    const bool shown = im->run();
    if (im->get_id()[0])
        im->delete_temp_files();
    AD16::InstallerMain::restore_signal_handlers();
    im->release();
    diagnostic_msg("Exit.\n\n");
    // Without a display nothing could be installed: say so to whoever started us.
    std::exit(shown ? 0 : 1);
}
