// Knob readout of the console dynamics: normalised knob values to the ratio and the release
// seconds shown to the user.
#pragma once
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"

class ORV742ACtrlReadout {
public:
    float get_comp_ratio(float cf) const;
    float get_exp_release(float cf) const;
    float get_comp_release(float cf) const { return get_exp_release(cf); }

private:
    ULXParameterAdapter _mAdapter;
};
