// The product line's one version number, from the build's project version.
#pragma once

namespace orvt::plugin {

inline constexpr const char* kVersion = ORVT_VERSION_TEXT;           // "major.minor.patch"
inline constexpr const char* kVersionFourPart = ORVT_VERSION_TEXT ".0";  // "major.minor.patch.0"

}  // namespace orvt::plugin
