// Knob readout of the console dynamics: normalised knob values to the ratio, the release
// seconds and the thresholds shown to the user.
#pragma once
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"

class ORV742ACtrlReadout {
public:
    float get_comp_ratio(float cf) const;
    float get_exp_release(float cf) const;
    float get_comp_release(float cf) const { return get_exp_release(cf); }
    // Thresholds in dB as the panel's scales mark them: the compressor's +10 at 0 down to -20
    // at 1, the expander's -30 at 0 up to +10 at 1.
    float get_comp_threshold(float cf) const { return 10.0f - 30.0f * cf; }
    float get_exp_threshold(float cf) const { return 40.0f * cf - 30.0f; }

private:
    ULXParameterAdapter _mAdapter;
};
