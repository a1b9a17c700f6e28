// Conversions between a host's normalised value (0..1) and the units of engines and widgets.
// Stateless and allocation-free: safe on any thread, the audio thread included.
#pragma once

class ULXParameterAdapter {
public:
    // min(u, max(l, v)): when l is above u the result is u.
    float limitParam(float v, float l, float u) const;
    // Linear ranges, not clamped.
    float linearToParam(float v, float l, float u) const;
    float paramToLinear(float v, float l, float u) const;
    // Logarithmic ranges (l, u and, for the inverse, v positive), not clamped.
    float paramToLog(float v, float l, float u) const;
    float logToParam(float v, float l, float u) const;
    float paramToFreq(float v, float l, float u) const { return paramToLog(v, l, u); }
    float freqToParam(float v, float l, float u) const { return logToParam(v, l, u); }
    // v, l, u in dB; the result is linear in amplitude between the two ends; not clamped.
    float dBToParam(float v, float l, float u) const;
    // Switch positions: halves go up; 0 when there are no positions.
    int paramToSwitch(float v, int positions) const;
    float switchToParam(int v, int positions) const;
    float switchToParam(float v, int positions) const;
};
