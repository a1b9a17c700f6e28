// The knob scales of the console EQ and their linear interpolation.
#include "dsp/console_eq/ctrl_readout.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvt::lx::console_eq {

namespace {

// Entry k of each table is the reading at knob position k. Each table must keep exactly 11
// entries, because the constructor copies it whole into a member array of that size.
constexpr float kHF_hz[] = {1500, 1700, 2000, 4000, 5000, 8000, 10000, 11000, 14000, 15000, 16000};
constexpr float kHMF_hz[] = {600, 700, 840, 1280, 1900, 3000, 4000, 5000, 6000, 6500, 7000};
constexpr float kLMF_hz[] = {200, 240, 300, 600, 850, 1000, 1400, 1700, 2000, 2300, 2500};
constexpr float kLF_hz[] = {30, 40, 50, 80, 120, 200, 270, 320, 370, 410, 450};
// Falls as the knob turns up, which read() handles because it never relies on the entries' order.
constexpr float kMidQ[] = {3.5f, 3.0f, 2.5f, 2.0f, 1.7f, 1.5f, 1.2f, 1.0f, 0.8f, 0.6f, 0.5f};

// Blends the two entries around the knob position: cf = 0.25 on the HF scale gives index 2.5, so k
// = 2, f = 0.5 and the result is 0.5 * 4000 + 0.5 * 2000 = 3000.
float read(const float (&table)[11], float cf)
{
    float index = 10.0f * cf;
    // Keeps the integer conversion defined for NaN and huge values; inside 0..10 nothing
    // changes, and outside it the scale's ends are read as before.
    if (!(index >= 0.0f))
        index = 0.0f;
    else if (index > 10.0f)
        index = 10.0f;
    const float whole = std::floor(index);
    const int k = static_cast<int>(whole);
    const int i1 = std::clamp(k, 0, 10);
    // At index 10 the upper neighbour would be entry 11, past the end; clamped, both neighbours
    // are entry 10 and f is 0.
    const int i2 = std::clamp(k + 1, 0, 10);
    const float f = index - whole;
    return f * table[i2] + (1.0f - f) * table[i1];
}

} // namespace

ORV731ACtrlReadout::ORV731ACtrlReadout()
{
    std::copy(std::begin(kHF_hz), std::end(kHF_hz), HFFreqPot);
    std::copy(std::begin(kHMF_hz), std::end(kHMF_hz), HMFFreqPot);
    std::copy(std::begin(kLMF_hz), std::end(kLMF_hz), LMFFreqPot);
    std::copy(std::begin(kLF_hz), std::end(kLF_hz), LFFreqPot);
    std::copy(std::begin(kMidQ), std::end(kMidQ), MFQpot);
}

float ORV731ACtrlReadout::HFgetFreq(float cf) const { return read(HFFreqPot, cf); }
float ORV731ACtrlReadout::HMFgetFreq(float cf) const { return read(HMFFreqPot, cf); }
float ORV731ACtrlReadout::LMFgetFreq(float cf) const { return read(LMFFreqPot, cf); }
float ORV731ACtrlReadout::LFgetFreq(float cf) const { return read(LFFreqPot, cf); }
float ORV731ACtrlReadout::getMFQ(float cf) const { return read(MFQpot, cf); }

} // namespace orvt::lx::console_eq
