// Windows builds carry the atlases as "BINARY" resources of the module that holds this code
// (the plug-in DLL, not the host's executable).
#include "ULX/ulx_fonts/ULX_glyph_map.h"
#include <cstdint>
#include <windows.h>

namespace {

HMODULE own_module()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ulx_glyph_map_blob), &module);
    return module;
}

} // namespace

const unsigned char* ulx_glyph_map_blob(const unsigned char* glyphMap)
{
    const auto number = reinterpret_cast<std::uintptr_t>(glyphMap);
    if (number >= 0x10000)
        return glyphMap;
    HMODULE module = own_module();
    HRSRC res = module ? FindResourceA(module, MAKEINTRESOURCEA(number), "BINARY") : nullptr;
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    if (!data || SizeofResource(module, res) < 24)
        return nullptr;
    return static_cast<const unsigned char*>(LockResource(data));
}
