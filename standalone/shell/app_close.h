// What closing the main window does, from what the toolkit thread sees at that moment.
#pragma once

namespace EC40 {

enum class CloseAction { quit, nothing, ask };

// No panel to ask with: quit. A box already open: leave it to the user. No audio connection:
// nothing to interrupt, quit. Otherwise ask first.
constexpr CloseAction close_action(bool panel_exists, bool panel_visible, int connections) {
  if (!panel_exists) return CloseAction::quit;
  if (panel_visible) return CloseAction::nothing;
  return connections == 0 ? CloseAction::quit : CloseAction::ask;
}

}  // namespace EC40
