/*
 * Formats the info line for the EQ's knobs and bell switches, writing into a buffer the caller
 * supplies. Gains are computed here from the 0 to 1 value, while frequencies and Q come from the
 * DSP's readout, passed in as an opaque pointer. That readout has to be created with new_readout
 * before those functions are called and released with delete_readout afterwards.
 */
#include "editor/console_eq/console_eq_texts.h"

#include <cstdio>

#include "dsp/console_eq/ctrl_readout.h"
#include "plugin/switch_law.h"

namespace orvt::editor::console_eq::texts {

namespace {
using Readout = lx::console_eq::ORV731ACtrlReadout;
const Readout& ro(const void* r) { return *static_cast<const Readout*>(r); }
// Maps v linearly, so 0.75 prints 7.5 dB. snprintf cuts a text that does not fit and still ends it
// with a null as long as n is above zero.
void gain(const char* band, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s Gain %.1f dB", band, double(30.0f * v - 15.0f));
}
}  // namespace

void* new_readout() { return new Readout(); }
// The cast restores the type that new_readout allocated; deleting a void* would be undefined.
void delete_readout(void* r) { delete static_cast<Readout*>(r); }

void hf_gain(const void*, float v, char* o, size_t n) { gain("HF", v, o, n); }
void hmf_gain(const void*, float v, char* o, size_t n) { gain("HMF", v, o, n); }
void lmf_gain(const void*, float v, char* o, size_t n) { gain("LMF", v, o, n); }
void lf_gain(const void*, float v, char* o, size_t n) { gain("LF", v, o, n); }

void hf_freq(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "HF Freq %1.2f kHz", double(ro(r).HFgetFreq(v) / 1000.0f));
}
void hmf_freq(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "HMF Freq %1.2f kHz", double(ro(r).HMFgetFreq(v) / 1000.0f));
}
void lmf_freq(const void* r, float v, char* o, size_t n) {
  std::snprintf(o, n, "LMF Freq %1.2f kHz", double(ro(r).LMFgetFreq(v) / 1000.0f));
}
void lf_freq(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "LF Freq %.1f Hz", double(ro(r).LFgetFreq(v))); }
void hmf_q(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "HMF Q %1.1f", double(ro(r).getMFQ(v))); }
void lmf_q(const void* r, float v, char* o, size_t n) { std::snprintf(o, n, "LMF Q %1.1f", double(ro(r).getMFQ(v))); }
// The on/off threshold is left to switch_on, so both bells share one rule.
void hf_bell(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? " HF Bell  On " : " HF Bell  Off"); }
void lf_bell(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", plugin::switch_on(v) ? " LF Bell  On " : " LF Bell  Off"); }

}  // namespace orvt::editor::console_eq::texts
