// Value texts the VST2 builds show in their own form.
#include "plugin/value_texts.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::vst2_texts {

// Adapts the shared plugin texts, which take a readout as their first argument, to the
// three-argument Vst2Text signature, so that a ParamDef can point straight at them.
void trim(float v, char* out, size_t size) { plugin::texts::trim_number(plugin::NoReadout{}, v, out, size); }

void in_out(float v, char* out, size_t size) { plugin::texts::in_out(plugin::NoReadout{}, v, out, size); }

void in_out_bare(float v, char* out, size_t size) {
  using namespace plugin::texts;
  // The test and both words are template arguments, so only v and the buffer vary per call.
  words<plugin::NoReadout, plugin::effect_alone_in, kInBare, kOut>(plugin::NoReadout{}, v, out, size);
}

void in_out_padded(float v, char* out, size_t size) {
  using namespace plugin::texts;
  words<plugin::NoReadout, plugin::effect_alone_in, kIn, kOutPadded>(plugin::NoReadout{}, v, out, size);
}

}  // namespace orvt::vst2::vst2_texts
