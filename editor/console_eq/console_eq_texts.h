// The console EQ's info texts and readout, shared by both variants' tables.
#pragma once

#include <cstddef>

namespace orvt::editor::console_eq::texts {

// The caller owns the result and must release it through delete_readout, since the type is hidden
// here.
void* new_readout();
void delete_readout(void* r);

// The shared signature lets one table column hold any of these functions. An unnamed first
// parameter is ignored; where it is called r, it must point to a live readout.
void hf_gain(const void*, float v, char* o, size_t n);
void hmf_gain(const void*, float v, char* o, size_t n);
void lmf_gain(const void*, float v, char* o, size_t n);
void lf_gain(const void*, float v, char* o, size_t n);
void hf_freq(const void* r, float v, char* o, size_t n);
void hmf_freq(const void* r, float v, char* o, size_t n);
void lmf_freq(const void* r, float v, char* o, size_t n);
void lf_freq(const void* r, float v, char* o, size_t n);
void hmf_q(const void* r, float v, char* o, size_t n);
void lmf_q(const void* r, float v, char* o, size_t n);
void hf_bell(const void*, float v, char* o, size_t n);
void lf_bell(const void*, float v, char* o, size_t n);

}  // namespace orvt::editor::console_eq::texts
