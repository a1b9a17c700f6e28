// Texts of the boxes, taken from the build tag, the product table and the build's settings.
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "orvt_maker.h"
#include "orvt_products.h"
#include <cstdio>
#include <cstring>

namespace mbx {

namespace {
// Size of a code buffer including the terminator, so a code has at most 31 characters.
constexpr unsigned kCodeMax = 32;

// The product code at the front of a build tag.
void code_of(const char* tag, char* out)
{
    // Copying stops at the first dash, the end of the tag or 31 characters, whichever comes first;
    // the n + 1 keeps a byte for the terminator. "ORV731EA-VST3" gives n = 8 and "ORV731EA".
    unsigned n = 0;
    while (tag[n] && tag[n] != '-' && n + 1 < kCodeMax)
        ++n;
    std::memcpy(out, tag, n);
    out[n] = 0;
}
} // namespace

void title_of_build_tag(const char* tag, char* out, unsigned size)
{
    // With size 0 there is no room even for the terminator, so out is left untouched.
    if (!size)
        return;
    char code[kCodeMax];
    code_of(tag, code);
    // The suffix starts at the first dash and must match as a whole, so the order of the tests
    // does not matter. A missing or unknown suffix keeps the JACK kind.
    const char* suffix = std::strchr(tag, '-');
    const char* kind = "JACK Application";
    if (suffix && std::strcmp(suffix, "-VST3") == 0)
        kind = "VST3 Plug-In";
    else if (suffix && std::strcmp(suffix, "-CLAP") == 0)
        kind = "CLAP Plug-In";
    else if (suffix && std::strcmp(suffix, "-VST") == 0)
        kind = "VST Plug-In";
    std::snprintf(out, size, "%s %s", code, kind);
}

namespace {
char g_title[64];
bool g_title_set = false;
} // namespace

const char* title_line1()
{
    // The flag, not the text, tells whether the title is set, so an empty title from
    // set_title_line1() is kept rather than replaced by the build tag's.
    if (!g_title_set) {
        title_of_build_tag(ulx_build_tag, g_title, sizeof g_title);
        g_title_set = true;
    }
    return g_title;
}

#ifdef ORVT_MBX_INSTALLER
void set_title_line1(const char* title)
{
    // A null title becomes an empty one, and percent signs in the title are copied as plain text.
    std::snprintf(g_title, sizeof g_title, "%s", title ? title : "");
    g_title_set = true;
}

const char* folder_prompt()
{
    const char* t = title_line1();
    // None of the three searched texts occurs inside another ("VST3 Plug-In" does not contain "VST
    // Plug-In"), so these tests can stand in any order.
    if (std::strstr(t, "CLAP Plug-In"))
        return "Please select your CLAP plug-ins folder";
    if (std::strstr(t, "VST3 Plug-In"))
        return "Please select your VST3 plug-ins folder";
    if (std::strstr(t, "VST Plug-In"))
        return "Please select your VST plug-ins folder";
    return "Please select the install location";
}
#endif

const char* window_title()
{
    return std::strchr(ulx_build_tag, '-') ? title_line1() : ulx_build_tag;
}

const char* title_line2()
{
#ifdef ORVT_MBX_INSTALLER
    return "Installer";
#else
    char code[kCodeMax];
    code_of(ulx_build_tag, code);
    // The whole code must match; a code that is not in the table gives an empty line, not null.
    for (const orvt::ProductRecord& p : orvt::kProducts)
        if (std::strcmp(p.code, code) == 0)
            return p.description;
    return "";
#endif
}

const char* version_text()
{
    static char text[32];
    // The initialiser of a local static runs once, so the text is formatted on the first call
    // only; the comma expression supplies the bool.
    static const bool made = (std::snprintf(text, sizeof text, "Version %s", orvt::kVersion), true);
    (void)made;
    return text;
}

const char* maker_line() { return ORVT_MAKER_NAME; }
const char* link_address() { return ORVT_MAKER_URL; }
const char* link_text() { return ORVT_MAKER_URL_TEXT; }

char* format_text(const char* format, va_list args)
{
    if (!format)
        return nullptr;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting. "ab%d" with 7 measures n = 3 and gets a buffer of 4 bytes.
    va_list probe;
    va_copy(probe, args);
    const int n = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    // A formatting error yields an empty text, still to be freed with delete[], so null keeps
    // meaning a null format.
    if (n < 0)
        return copy_text("");
    char* out = new char[size_t(n) + 1];
    std::vsnprintf(out, size_t(n) + 1, format, args);
    return out;
}

char* copy_text(const char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    char* out = new char[n + 1];
    // The extra byte copies the terminator too.
    std::memcpy(out, text, n + 1);
    return out;
}

} // namespace mbx
