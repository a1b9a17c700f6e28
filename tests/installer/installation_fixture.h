// Helpers of the tests that run a whole installation through the controller: where its scratch
// tree may lie, its payload, the application's menu tools and the rows' test names.
#pragma once
#include "installer/installer_identity.h"
#include "installer/installer_payload.h"
#include "tests/installer/installer_test_tools.h"
#include "tests/installer/privileged_scratch.h"
#include "tools/installer_payload/installer_archive.h"
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace installer_test {

// Where a whole installation's scratch tree may lie; empty, with *why_not set, when nowhere. The
// privileged step (a pkexec stand-in run as root) refuses a folder anyone but root could change,
// so the application's tree lies on folders only root can write.
inline std::string installation_base(bool application, const char* binary_dir, std::string* why_not)
{
    if (!application)
        return "/tmp";
    if (geteuid() != 0) {
        *why_not = "the application's copy step runs as root";
        return {};
    }
    std::string base = root_only_base(binary_dir);
    if (base.empty())
        *why_not = std::string("neither ") + binary_dir + " nor /root lies on folders only root can write";
    return base;
}

// A payload of this installer's kind around a small module written to module_path, with the
// icon of a committed seed payload; empty when it cannot be made.
inline std::vector<uint8_t> module_payload(const std::string& module_path, const char* seed_blob)
{
    const orvt::installer::Identity& id = orvt::installer::kThisInstaller;
    std::ofstream(module_path, std::ios::binary) << std::string(20000, 'q') << "tail";
    std::vector<orvt::installer_archive::Entry> entries;
    if (!orvt::installer_archive::entries_for(id.kind, id.code, module_path, &entries))
        return {};
    const std::vector<uint8_t> icon = seed_icon(seed_blob);
    if (icon.empty())
        return {};
    return orvt::installer::make_payload_blob(
        orvt::installer_archive::gzip_of(orvt::installer_archive::tar_of(entries)), icon);
}

// Stand-ins of the application's icon and menu tools that copy what they are given into share.
inline void write_menu_tools(const std::string& tools, const std::string& share)
{
    for (const char* tool : {"xdg-icon-resource", "xdg-desktop-menu"})
        write_tool(tools + tool, "mkdir -p '" + share + "' && cp \"${@: -1}\" '" + share + "/'\n");
}

// A row's trace as a test name: every character but letters and digits becomes '_'.
inline std::string row_name(const char* trace)
{
    std::string name;
    for (const char* c = trace; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace installer_test
