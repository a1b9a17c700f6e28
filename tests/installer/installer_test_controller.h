// Scaffolding of the tests that drive the installer's controller: the toolkit engine, a visible
// box manager without a display, and the controller pointed at a test's folders and payload.
#pragma once
#include "installer/AD16_installer_main.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include <cstdint>
#include <string>
#include <sys/statvfs.h>
#include <vector>

namespace installer_test {

struct TestController {
    ULXEngine* engine = nullptr;
    PC60::MessageboxManager* mm = nullptr;
    AD16::InstallerMain* im = nullptr;
    const char* folders[1] = {};

    // Temporary folder under temp_base, tools looked up in tools alone (which must outlive the
    // controller); false when the temporary folder cannot be made.
    bool start(const std::string& temp_base, const std::string& tools, const std::vector<uint8_t>& blob,
               int (*free_space)(const char*, struct statvfs*))
    {
        folders[0] = tools.c_str();
        engine = ULXEngine::Instance(true);
        mm = PC60::MessageboxManager::Instance(true);
        mm->setup(1.0f, 1.0f);
        mm->set_visible(true);
        im = AD16::InstallerMain::Instance(true);
        im->set_temp_base(temp_base.c_str());
        im->set_tool_folders(folders, 1);
        im->set_free_space_query(free_space);
        im->set_payload(blob.data(), blob.size());
        return im->make_temp_folder();
    }

    // Removes the temporary folder and releases everything; true when the controller went.
    bool stop()
    {
        if (!im)
            return true;
        im->delete_temp_files();
        im->release();
        im = nullptr;
        mm->release();
        engine->release();
        return AD16::InstallerMain::Instance(false) == nullptr;
    }
};

} // namespace installer_test
