// Makes one installer's payload blob from a deliverable in dist/ and the icon.
//   orvt_payload KIND CODE MODULE ICON.png OUT.blob [OUT.tar.gz]
#include "installer/installer_payload.h"
#include "tools/installer_payload/installer_archive.h"
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {
// Closing before the test flushes the buffer, so one check covers failures to open, write and
// close.
bool write(const char* path, const std::vector<uint8_t>& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "orvt_payload: cannot write %s\n", path);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace orvt::installer_archive;
    Kind kind;
    // The argument count is tested first, so argv[1] exists when parse_kind reads it; past this
    // point kind is set.
    if ((argc != 6 && argc != 7) || !parse_kind(argv[1], &kind)) {
        std::fprintf(stderr, "usage: orvt_payload application|clap|vst3|vst2 CODE MODULE ICON.png OUT.blob [OUT.tar.gz]\n");
        return 2;
    }
    std::vector<Entry> entries;
    if (!entries_for(kind, argv[2], argv[3], &entries))
        return 1;
    std::ifstream icon_in(argv[4], std::ios::binary);
    // An icon that cannot be opened yields an empty vector without a message here, which is why
    // the message below names the icon path too.
    const std::vector<uint8_t> icon{std::istreambuf_iterator<char>(icon_in), std::istreambuf_iterator<char>()};
    const std::vector<uint8_t> gz = gzip_of(tar_of(entries));
    const std::vector<uint8_t> blob = orvt::installer::make_payload_blob(gz, icon);
    orvt::installer::PayloadView view;
    // The blob is parsed back before anything is written, so a payload that fails this check
    // leaves no output file. An empty gz means compression failed.
    if (gz.empty() || !orvt::installer::read_payload(blob.data(), blob.size(), &view)) {
        std::fprintf(stderr, "orvt_payload: the payload of %s does not check (icon %s)\n", argv[3], argv[4]);
        return 1;
    }
    if (!write(argv[5], blob))
        return 1;
    // The optional archive comes last; if writing it fails, the exit code is 1 but the blob stays
    // on disk.
    return argc == 7 && !write(argv[6], gz) ? 1 : 0;
}
