// What the installer's own code takes from the program it is linked into, for the tests that run
// a whole installation: the identity (the application installer when ORVT_TEST_APPLICATION is 1,
// else a VST3 plug-in installer), an empty built-in payload (each test hands the controller its
// own) and a disk that always has room. Included by one source file of such a test program.
#pragma once
#include "installer/installer_identity.h"
#include <sys/statvfs.h>

#if ORVT_TEST_APPLICATION
const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV764R1", orvt::installer::Kind::application,
                                                                   "plate reverb", "Plate Reverb"};
#else
const orvt::installer::Identity orvt::installer::kThisInstaller = {"ORV731EA", orvt::installer::Kind::vst3,
                                                                   "console EQ", "Console EQ"};
#endif
extern "C" const unsigned char orvt_installer_payload_start[1] = {0};
extern "C" const unsigned char orvt_installer_payload_end[1] = {0};

namespace installer_test {

constexpr bool kApplication = ORVT_TEST_APPLICATION != 0;

inline int fake_statvfs(const char*, struct statvfs* v)
{
    *v = {};
    v->f_frsize = 1024;
    v->f_bavail = 1u << 30;
    return 0;
}

} // namespace installer_test
