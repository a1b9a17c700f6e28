// When a switch counts as on: the one comparison that the audio, the host's texts and the
// editors all ask, so that no text or panel can say "on" where the engine hears "off".
#pragma once

#include <algorithm>

namespace orvt::plugin {

// A switch is on from one half up: exactly 0.5 is on.
constexpr bool switch_on(float v) noexcept { return v >= 0.5f; }

// Effect x (1 - Host Bypass), each limited to 0..1 (a NaN counts as 0).
constexpr float effect_product(float effect, float host_bypass) noexcept {
  auto limit = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
  return limit(effect) * (1.0f - limit(host_bypass));
}

// The effect is in while the product is on as a switch.
constexpr bool effect_in(float effect, float host_bypass) noexcept {
  return switch_on(effect_product(effect, host_bypass));
}

// What each of the two says on its own: "Effect" with the host not bypassing, and "Host Bypass"
// with the effect switched in. Host Bypass is on where it alone takes the effect out, so
// exactly 0.5 leaves the effect in and reads off.
constexpr bool effect_alone_in(float effect) noexcept { return effect_in(effect, 0.0f); }
constexpr bool host_bypass_alone_out(float host_bypass) noexcept { return !effect_in(1.0f, host_bypass); }

}  // namespace orvt::plugin
