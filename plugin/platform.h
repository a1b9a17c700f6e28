// The platform a build serves, and the one platform fact every format shares: whether it logs.
// Both platforms' facts live in every build, so each can be tested anywhere.
#pragma once

namespace orvt::plugin {

enum class Platform { linux_x11, windows };

#ifdef _WIN32
inline constexpr Platform kBuildPlatform = Platform::windows;
#else
inline constexpr Platform kBuildPlatform = Platform::linux_x11;
#endif

// Linux builds log; Windows builds write nothing.
inline constexpr bool platform_logs(Platform p) { return p == Platform::linux_x11; }

}  // namespace orvt::plugin
