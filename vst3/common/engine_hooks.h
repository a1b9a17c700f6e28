// Default hooks of a product's engine drive; a product overrides the ones its Part changes.
#pragma once

namespace Steinberg::Vst {
class IParameterChanges;
}

namespace orvt::vst3 {

// Products without meters: one stereo pair through lx_prc, nothing reported to the host.
template <class E>
struct NoMeters {
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept { e.lx_prc(in_l, in_r, out_l, out_r); }
  void report(Steinberg::Vst::IParameterChanges*) noexcept {}
};

}  // namespace orvt::vst3
