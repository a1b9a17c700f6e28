// Sample rates as the engines that count in whole hertz take them.
#pragma once

#include <climits>

namespace orvt::plugin {

// A positive rate truncated to whole hertz; held within int.
inline int whole_hertz(float rate) noexcept {
  return rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);
}

}  // namespace orvt::plugin
