// Signals and checks the dynamics engines' tests share.
#pragma once
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvt::test {

inline constexpr float kRates_hz[] = {44100.0f, 48000.0f, 96000.0f};

// A state is clean when it holds no subnormal number (and nothing non-finite).
inline bool clean(float v) { return std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL; }

// Names every state that is not clean; empty when all are.
struct NamedValue {
    const char* name;
    float value;
};
inline std::string unclean(std::initializer_list<NamedValue> values)
{
    std::string bad;
    for (const NamedValue& v : values)
        if (!clean(v.value))
            bad += std::string(v.name) + "=" + std::to_string(v.value) + " ";
    return bad;
}

inline float db(double linear) { return static_cast<float>(20.0 * std::log10(linear)); }

// A deterministic burst: a 997 Hz sine at the given amplitude.
inline float burst(int i, float fs, float amplitude)
{
    return amplitude * static_cast<float>(std::sin(2.0 * M_PI * 997.0 * i / fs));
}

} // namespace orvt::test
