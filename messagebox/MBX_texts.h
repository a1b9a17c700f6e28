// The texts every box shows (title lines, version, maker line, the About box's link) and the
// formatting of box messages into buffers of exactly their size.
#pragma once
#include <cstdarg>

namespace mbx {

// Title line 1: the product code and the kind of this deliverable, read from its build tag
// ("ORV731EA-VST3" -> "ORV731EA VST3 Plug-In"; a bare code is the JACK application).
const char* title_line1();
#ifdef ORVT_MBX_INSTALLER
// The installers name their product and kind themselves ("ORV742D1 CLAP Plug-In"); their
// build tag is the bare "Installer". The text is copied (at most 63 characters).
void set_title_line1(const char* title);
// The folder browser's prompt, by the kind in title line 1.
const char* folder_prompt();
#endif
// Title line 1 of a build tag, into out (always terminated).
void title_of_build_tag(const char* tag, char* out, unsigned size);
// The pop-up panel's window title: title line 1, or the bare product code in the standalone
// application (a build tag without a format suffix).
const char* window_title();
// Title line 2: the product's description, or "Installer" in the installers' revision.
const char* title_line2();
const char* version_text(); // "Version 3.1.4"
const char* maker_line();
const char* link_address(); // the web site the About box's link opens
const char* link_text();    // the same site as users read it

// The formatted text in a new buffer of exactly its size (free with delete[]); null for a null
// format. Outside text is only ever an argument here, never the format.
char* format_text(const char* format, va_list args);
// A copy in a new buffer (delete[]); null for null.
char* copy_text(const char* text);

} // namespace mbx
