// orvt_box_screenshots OUT_DIR: the About box, the browser's error box and the exit confirmation
// of the console EQ's VST3 build, composed off screen and stretched as the pop-up panel's
// expose does, at window scales 1 and 2.
#include <cstdio>
#include <functional>
#include <string>

#include "messagebox/MBX_about.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "tools/imagegen/png_writer.h"
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_engine.h"

namespace {

// Renders three message boxes and saves each as a PNG at two scales. main creates the engine and
// the messagebox manager, then for each box clears the manager, builds the box, draws it and
// passes the manager's pixel buffer to stretched, which resamples it to 640 by 480 times the
// scale. Each box is drawn once, so both pictures come from the same composition.
orvt::imagegen::RgbaImage stretched(const ulx_pixbuf* composition, float scale)
{
    orvt::imagegen::RgbaImage img;
    // Adding 0.5 makes the truncating cast round to the nearest pixel; scale 2 gives 1280 by 960.
    img.width = int(640.0f * scale + 0.5f);
    img.height = int(480.0f * scale + 0.5f);
    img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 255);
    // Indexes by the image width without a range check, so x and y must lie inside the picture.
    auto put = [&](int x, int y, int r, int g, int b) {
        uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = 255;
    };
    ulx_stretch_catrom3(composition, img.width, img.height, 0, 0, img.width, img.height, 0, 0, scale, put);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    ULXEngine* engine = ULXEngine::Instance(true); // no display: buffers and images only
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(true);
    mm->setup(1.0f, 1.0f);
    mm->set_visible(true);
    // Construction is deferred through make, so each box is created after clear() has run, not
    // while this table is built.
    const struct {
        const char* name;
        std::function<void()> make;
    } boxes[] = {
        {"about", [] { new MBXAboutMessage(); }},
        {"error_browser",
         [] {
             new MBXErrorMessage(PC60::kBoxErrorBrowser, "Error opening web browser", "%s",
                                 "An error occurred while attempting to open the\ndefault web browser. \n\n"
                                 "[ORV731EA-VST3] Failed starting xdg-open");
         }},
        {"exit",
         [] {
             new MBXExitDialogue(PC60::kBoxExit, "Quit ORV731EA?", "%s",
                                 "Audio connections are still open.\nQuit anyway?");
         }},
    };
    int rc = 0;
    for (const auto& b : boxes) {
        mm->clear();
        b.make();
        mm->draw();
        for (int scale : {1, 2}) {
            char path[512];
            std::snprintf(path, sizeof path, "%s/box_%s_scale%d.png", argv[1], b.name, scale);
            // A failed write sets the exit code to 1, but the remaining pictures are still
            // attempted.
            if (!orvt::imagegen::write_png(path, stretched(mm->get_pixbuf(), float(scale))))
                rc = 1;
            else
                std::printf("%s\n", path);
        }
    }
    // Released in the reverse order of creation.
    mm->release();
    engine->release();
    return rc;
}
