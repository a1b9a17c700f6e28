// What the editors and the controller show for a knob: normalised value to Hz or Q, read
// from the console's printed scales. Independent of the circuit model.
#pragma once

namespace orvt::lx::console_eq {

class ORV731ACtrlReadout {
public:
    ORV731ACtrlReadout();

    // cf is the normalised parameter value 0..1; values outside read the scale's ends.
    float HFgetFreq(float cf) const;
    float HMFgetFreq(float cf) const;
    float LMFgetFreq(float cf) const;
    float LFgetFreq(float cf) const;
    float getMFQ(float cf) const; // both mid bands share one Q scale

private:
    static constexpr int kPoints = 11; // knob positions 0..10
    float HFFreqPot[kPoints];
    float HMFFreqPot[kPoints];
    float LMFFreqPot[kPoints];
    float LFFreqPot[kPoints];
    float MFQpot[kPoints];
};

// The B product shows the same scales.
using ORV731BCtrlReadout = ORV731ACtrlReadout;

} // namespace orvt::lx::console_eq
