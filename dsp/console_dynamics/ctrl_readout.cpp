// The readout follows the engine's laws so the displayed values match what is heard.
#include "dsp/console_dynamics/ctrl_readout.h"
#include "dsp/console_dynamics/dynamics_laws.h"
#include <cmath>

float ORV742ACtrlReadout::get_comp_ratio(float cf) const { return orvt::lx::console_dynamics::ratio_law_x(cf * 1.15f); }

// Seconds, 0.1 at the bottom of the knob to 4 at the top, on the pot's 1.25 taper.
float ORV742ACtrlReadout::get_exp_release(float cf) const
{
    const float w = _mAdapter.limitParam(cf, 1e-07f, 1.0f);
    const float v = std::pow(10.0f, 1.25f * std::log10(w));
    return _mAdapter.paramToLog(v, 0.1f, 4.0f);
}
