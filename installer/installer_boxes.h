// The ids of the installer's boxes: the answer routine tells the boxes apart by them. The exit
// box keeps the id every deliverable gives it (PC60::kBoxExit), the folder browser its own
// (MBXLocationSelector::kId).
#pragma once

namespace orvt::installer::boxes {

inline constexpr int kCancelled = 32;
// The steps' progress boxes; the step that opened one deletes it.
inline constexpr int kUnpacking = 33;
inline constexpr int kCopying = 34;
inline constexpr int kRemoving = 35;
inline constexpr int kComplete = 36;
inline constexpr int kMissingTool = 64;
inline constexpr int kUnpackError = 65;
inline constexpr int kCopyError = 66;
inline constexpr int kNoSpace = 67;
inline constexpr int kFolderRefused = 68; // the privileged step refused the install folder
inline constexpr int kPartialInstall = 69; // the application is in place, its menu entry is not
inline constexpr int kWelcome = 129;
inline constexpr int kConfirm = 131;

} // namespace orvt::installer::boxes
