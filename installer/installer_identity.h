// What one installer program installs: the product and the kind. Each program defines
// kThisInstaller in a source generated from the product table.
#pragma once

namespace orvt::installer {

enum class Kind { application, clap, vst3, vst2 };

struct Identity {
    const char* code;        // "ORV764R1"
    Kind kind;
    const char* effect_kind; // lower case, as the welcome text names it: "plate reverb"
    const char* description; // the desktop entry's comment: "Plate Reverb"
};

// "JACK Application", "CLAP Plug-In", "VST3 Plug-In", "VST Plug-In".
const char* kind_title(Kind kind);
// The welcome text's folder: "CLAP plug-ins folder" (empty for the application).
const char* kind_folder(Kind kind);
inline bool is_plugin(Kind kind) { return kind != Kind::application; }

extern const Identity kThisInstaller;

} // namespace orvt::installer

// The payload blob linked into each program (see installer_payload.h for its layout).
extern "C" const unsigned char orvt_installer_payload_start[];
extern "C" const unsigned char orvt_installer_payload_end[];
