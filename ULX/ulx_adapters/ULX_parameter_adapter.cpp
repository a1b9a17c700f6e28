// Parameter mappings, all in single precision.
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include <algorithm>
#include <cmath>

// Maps values between a range and 0..1 by plain arithmetic on the arguments, with no state. The
// linear, logarithmic and decibel forms divide by the width of the range, so l and u must differ
// when converting to a parameter. Only paramToSwitch clamps its input.
float ULXParameterAdapter::limitParam(float v, float l, float u) const { return std::min(u, std::max(l, v)); }

float ULXParameterAdapter::linearToParam(float v, float l, float u) const { return (v - l) / (u - l); }

float ULXParameterAdapter::paramToLinear(float v, float l, float u) const { return v * (u - l) + l; }

float ULXParameterAdapter::paramToLog(float v, float l, float u) const
{
    // Interpolates between the logarithms: 0.5 between 20 and 20000 gives about 632, not 10010.
    const float ll = std::log10(l);
    return std::pow(10.0f, ll + v * (std::log10(u) - ll));
}

float ULXParameterAdapter::logToParam(float v, float l, float u) const
{
    const float ll = std::log10(l);
    return (std::log10(v) - ll) / (std::log10(u) - ll);
}

float ULXParameterAdapter::dBToParam(float v, float l, float u) const
{
    // From -20 to 0 dB, -6 dB gives (0.501 - 0.1) / 0.9, about 0.446.
    const float gl = std::pow(10.0f, l / 20.0f);
    return (std::pow(10.0f, v / 20.0f) - gl) / (std::pow(10.0f, u / 20.0f) - gl);
}

int ULXParameterAdapter::paramToSwitch(float v, int positions) const
{
    if (positions <= 0)
        return 0;
    v = limitParam(v, 0.0f, 1.0f);
    // With 3 positions, 0.25 gives 1 and 0.24 gives 0.
    return static_cast<int>(v * static_cast<float>(positions - 1) + 0.5f);
}

float ULXParameterAdapter::switchToParam(int v, int positions) const
{
    // One position would make the divisor below zero.
    if (positions < 2)
        return static_cast<float>(positions);
    return static_cast<float>(v) / static_cast<float>(positions - 1);
}

float ULXParameterAdapter::switchToParam(float v, int positions) const
{
    return switchToParam(static_cast<int>(v), positions);
}
