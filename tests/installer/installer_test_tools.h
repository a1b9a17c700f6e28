// Scaffolding of the tests that run the copy step: the system's programs of the step linked into
// a test's own tools folder, and the icon every test payload carries.
#pragma once
#include "installer/installer_commands.h"
#include "installer/installer_payload.h"
#include "installer/installer_system.h"
#include "tests/installer/installer_test_files.h"
#include <cstdint>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace installer_test {

// Links the system's programs of the copy step (the installer's own list) into tools, a folder
// path ending in "/", replacing what is there; empty when all are in place, else what went wrong.
inline std::string link_copy_step_tools(const std::string& tools)
{
    using orvt::installer::kToolFolders;
    orvt::installer::ScriptTools t;
    if (const char* missing = orvt::installer::find_script_tools(kToolFolders, int(std::size(kToolFolders)), &t))
        return std::string("no ") + missing;
    for (const std::string* program : {&t.bash, &t.stat, &t.mkdir, &t.mktemp, &t.mv, &t.rm, &t.tar}) {
        const std::string link = tools + program->substr(program->rfind('/') + 1);
        unlink(link.c_str());
        if (symlink(program->c_str(), link.c_str()) != 0)
            return "cannot link " + link;
    }
    return {};
}

// The icon of a committed seed payload; empty when it cannot be read.
inline std::vector<uint8_t> seed_icon(const char* seed_blob)
{
    const std::vector<uint8_t> seed = read_bytes(seed_blob);
    orvt::installer::PayloadView view;
    if (!orvt::installer::read_payload(seed.data(), seed.size(), &view))
        return {};
    return {view.icon, view.icon + view.icon_size};
}

} // namespace installer_test
