// Texts that name the product and kind of this installer.
#include "installer/installer_texts.h"
#include "messagebox/MBX_literal_text.h"
#include <cstdio>

namespace orvt::installer {

// Words the texts that depend on the product and kind this program installs, both read from the
// constant kThisInstaller. Texts that contain the product code are formatted on first use into a
// static buffer in their own function, so the returned pointers stay valid; those that vary by
// kind alone are literals. The confirmation is built anew at each call, since it holds the chosen
// path.
const char* kind_title(Kind kind)
{
    switch (kind) {
    case Kind::application: return "JACK Application";
    case Kind::clap: return "CLAP Plug-In";
    case Kind::vst3: return "VST3 Plug-In";
    case Kind::vst2: return "VST Plug-In";
    }
    return "";
}

const char* kind_folder(Kind kind)
{
    switch (kind) {
    case Kind::application: return "";
    case Kind::clap: return "CLAP plug-ins folder";
    case Kind::vst3: return "VST3 plug-ins folder";
    case Kind::vst2: return "VST plug-ins folder";
    }
    return "";
}

namespace texts {

namespace {
const Identity& me() { return kThisInstaller; }

// Formats only while the first byte is zero, as in a static array before its first use; later
// calls return the same text and ignore their arguments. Text beyond N - 1 characters is cut.
template <size_t N, class... A>
const char* once(char (&buf)[N], const char* format, A... args)
{
    if (!buf[0])
        std::snprintf(buf, N, format, args...);
    return buf;
}
} // namespace

const char* product_title()
{
    static char b[96];
    return once(b, "%s %s", me().code, kind_title(me().kind));
}

const char* window_title()
{
    static char b[128];
    return once(b, "%s - Installer", product_title());
}

const char* welcome_caption()
{
    static char b[96];
    // Both branches can share one buffer because the kind is constant, so a program only ever
    // takes one of them.
    return is_plugin(me().kind) ? once(b, "Welcome to the %s installer", me().code)
                                : once(b, "Welcome to the %s Installer", me().code);
}

const char* welcome_message()
{
    static char b[512];
    if (!is_plugin(me().kind))
        return once(b,
                    "The %s %s will be installed\nonto your system at: <a>/opt.</a>\n\nThe installer will guide "
                    "you through the steps\nrequired to complete the process.",
                    me().code, me().effect_kind);
    return once(b,
                "The %s %s plug-in will\nbe installed to your %s.\n\nThe installer will guide you through the "
                "steps\nrequired to select your plug-ins folder and\ncomplete the process.",
                me().code, me().effect_kind, kind_folder(me().kind));
}

const char* copying_message()
{
    return is_plugin(me().kind)
               ? "The installer is copying the files required for\ninstallation to your plug-ins folder."
               : "The installer is copying the required files\nto your system.";
}

const char* complete_message()
{
    return is_plugin(me().kind) ? "The required files have been installed\nto your plug-ins folder."
                                : "The required files have been installed.";
}

std::string confirm_message(const char* path)
{
    // The temporary from literal_text lives until this full expression ends, so its c_str() is
    // still valid while formatted reads it.
    return formatted(kConfirmFormat, mbx::literal_text(path).c_str());
}

} // namespace texts
} // namespace orvt::installer
