// The installation the welcome box (application) or the confirmation (plug-ins) starts: unpack,
// copy and removal steps, then the box that tells how it ended.
#pragma once

namespace PC60 {
class MessageboxManager;
}
namespace AD16 {
class InstallerMain;
}

namespace orvt::installer {

// Runs the steps into the controller's install path and leaves the last box on the stack.
void install(PC60::MessageboxManager* mm, AD16::InstallerMain* im);

} // namespace orvt::installer
