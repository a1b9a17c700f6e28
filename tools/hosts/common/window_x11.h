// What the test hosts ask the X server about their host window and the editor inside it.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "tools/hosts/common/report.h"

namespace host_common {

// A busy server can refuse a connection for a moment: tried for about two seconds; null when
// there is none.
Display* open_display();
// The window's WM_CLASS class, "" when it has none.
std::string window_class(Display* d, Window w);
// The topmost child of parent, 0 when none; count, when given, receives how many there are.
Window last_child(Display* d, Window parent, unsigned* count = nullptr);
// editor.viewable, editor.child.size and editor.child.wm_class of the editor's window.
void report_editor_child(Report& r, Display* d, Window child);
// Takes every queued event; the hosts only keep the queue moving.
void drain_events(Display* d);

}  // namespace host_common
