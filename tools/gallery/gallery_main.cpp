// Writes the review gallery: every built-in font at several sizes, the raw atlases, every
// shape of the vector context, every widget in its states and the built-in images, as PNG
// files in the folder given.
#include "tools/gallery/gallery_page.h"
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ulx_gallery OUTPUT_FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    const bool ok = orvt::gallery::write_text_pages(argv[1]) && orvt::gallery::write_shape_pages(argv[1]) &&
                    orvt::gallery::write_widget_pages(argv[1]);
    if (ok)
        std::printf("gallery written to %s\n", argv[1]);
    return ok ? 0 : 1;
}
