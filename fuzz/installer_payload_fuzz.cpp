// Fuzzes the installers' payload reader: whatever it accepts must lie inside the input and
// make the very same blob again, so an accepted payload is exactly what the build wrote.
#include "installer/installer_payload.h"
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvt::installer::PayloadView v;
    if (!orvt::installer::read_payload(data, size, &v))
        return 0;
    const bool inside = v.gz >= data && v.gz + v.gz_size <= data + size && v.icon >= data &&
                        v.icon + v.icon_size <= data + size;
    if (!inside)
        std::abort();
    const std::vector<uint8_t> gz(v.gz, v.gz + v.gz_size), icon(v.icon, v.icon + v.icon_size);
    const std::vector<uint8_t> again = orvt::installer::make_payload_blob(gz, icon);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0)
        std::abort();
    return 0;
}
