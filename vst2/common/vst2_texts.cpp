// Value texts the VST2 builds show in their own form.
#include <cstdio>

#include "plugin/value_texts.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2::vst2_texts {

void trim(float v, char* out, size_t size) { plugin::texts::trim_number(plugin::NoReadout{}, v, out, size); }

void in_out(float v, char* out, size_t size) { plugin::texts::in_out(plugin::NoReadout{}, v, out, size); }

void in_out_bare(float v, char* out, size_t size) { std::snprintf(out, size, "%s", v >= 0.5f ? "In" : "Out"); }

void in_out_padded(float v, char* out, size_t size) { std::snprintf(out, size, "%s", v >= 0.5f ? "In " : "Out "); }

void on_off_above_half(float v, char* out, size_t size) { std::snprintf(out, size, "%s", v > 0.5f ? "On " : "Off"); }

void in_out_above_half(float v, char* out, size_t size) { std::snprintf(out, size, "%s", v > 0.5f ? "In " : "Out"); }

}  // namespace orvt::vst2::vst2_texts
