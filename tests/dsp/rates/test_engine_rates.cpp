// Protects every engine's sample-rate range: the edges of kSupportedRates give finite, bounded
// output, and a rate outside it is refused without touching the running set-up.
#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/common/lx_engine.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvt::lx;

// One engine driven the way its shell drives it, behind one face for the table.
struct runner {
    // Runners are owned and destroyed through unique_ptr<runner>, so the destructor must be
    // virtual for the derived engine and callables to be released.
    virtual ~runner() = default;
    // lx_srate and lx_init (or the reverb's lx_init(fs)); false when the rate was refused, in
    // which case nothing else is called, as a shell would stop there.
    virtual bool set_rate(double fs) = 0;
    virtual void block(const float* inL, const float* inR, float* outL, float* outR, int n) = 0;
};

// Stores the two callables by their own types and owns the engine on the heap. The engines share
// no base class here; the virtual calls of runner hide their differing lx_prc signatures.
template <class E, class Rate, class Block>
struct runner_of final : runner {
    Rate rate;
    Block run;
    std::unique_ptr<E> e;
    runner_of(std::unique_ptr<E> engine, Rate r, Block b) : rate(r), run(b), e(std::move(engine)) {}
    bool set_rate(double fs) override { return rate(*e, fs); }
    void block(const float* inL, const float* inR, float* outL, float* outR, int n) override
    {
        run(*e, inL, inR, outL, outR, n);
    }
};

// Deduces the closure types, which the table could not spell out, and returns the base pointer so
// that each entry has the same type.
template <class E, class Rate, class Block>
std::unique_ptr<runner> make(std::unique_ptr<E> e, Rate rate, Block block)
{
    return std::make_unique<runner_of<E, Rate, Block>>(std::move(e), rate, block);
}

// Rate set-up of the engines with a separate lx_srate.
template <class E>
bool srate_then_init(E& e, double fs)
{
    // The engine must accept the rate before lx_init runs. On refusal lx_init is skipped, so the
    // set-up already running is not reinitialised.
    if (!e.lx_srate(static_cast<float>(fs)))
        return false;
    e.lx_init();
    return true;
}

struct engine_case {
    const char* name;
    // A factory rather than an engine, so each rate tried starts from a fresh instance and no
    // state carries over between cases.
    std::function<std::unique_ptr<runner>()> make;
};

const engine_case kEngines[] = {
    {"console EQ A",
     [] {
         return make(std::make_unique<console_eq::CLFx>(false), srate_then_init<console_eq::CLFx>,
                     [](console_eq::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         // This engine needs its model recalculated once per host block, ahead of
                         // the samples; the other engines in the table, apart from its second
                         // variant, go straight to lx_run_block.
                         e.lx_recalc_model();
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i]); });
                     });
     }},
    {"console EQ B",
     [] {
         return make(std::make_unique<console_eq::CLFx>(true), srate_then_init<console_eq::CLFx>,
                     [](console_eq::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         e.lx_recalc_model();
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i]); });
                     });
     }},
    {"channel EQ",
     [] {
         return make(std::make_unique<channel_eq::CLFx>(), srate_then_init<channel_eq::CLFx>,
                     [](channel_eq::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i]); });
                     });
     }},
    {"console dynamics",
     [] {
         return make(std::make_unique<console_dynamics::CLFx>(), srate_then_init<console_dynamics::CLFx>,
                     [](console_dynamics::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         // lx_prc also writes two meter values. They need somewhere to go but are
                         // not checked.
                         int comp = 0, exp = 0;
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i], &comp, &exp); });
                     });
     }},
    {"channel compressor",
     [] {
         return make(
             std::make_unique<channel_compressor::CLFx>(),
             [](channel_compressor::CLFx& e, double fs) {
                 // The shell hands this engine whole hertz; anything beyond int is refused there.
                 if (!(std::fabs(fs) < 2e9))
                     return false;
                 // The bound above keeps the rounded value within int, whose maximum is about
                 // 2.147e9. Its negated form also catches NaN, which fails every comparison,
                 // before lround could give an unspecified result. A rate of 1e9 passes it and is
                 // left to the engine to refuse.
                 if (!e.lx_srate(static_cast<int>(std::lround(fs))))
                     return false;
                 e.lx_init();
                 return true;
             },
             [](channel_compressor::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                 float aux = 0, gain = 0;
                 lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i], &aux, &gain); });
             });
     }},
    {"bus compressor",
     [] {
         return make(std::make_unique<bus_compressor::CLFx>(), srate_then_init<bus_compressor::CLFx>,
                     [](bus_compressor::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         float meter = 0;
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i], &meter); });
                     });
     }},
    {"plate reverb",
     [] {
         // One call both sets the rate and initialises, and its result says whether the rate was
         // accepted.
         return make(std::make_unique<plate_reverb::CLFx>(),
                     [](plate_reverb::CLFx& e, double fs) { return e.lx_init(static_cast<float>(fs)); },
                     [](plate_reverb::CLFx& e, const float* l, const float* r, float* ol, float* orr, int n) {
                         lx_run_block(e, n, [&](int i) { e.lx_prc(l[i], r[i], &ol[i], &orr[i]); });
                     });
     }},
};

// Loud noise with a full-scale burst in it, different per channel.
struct signal {
    std::vector<float> l, r;
    explicit signal(int n) : l(n), r(n)
    {
        unsigned seed = 777u;
        for (int i = 0; i < n; ++i) {
            // Segments of 1000 samples in a cycle of four, the second one loud: samples 1000 to
            // 1999 are at full scale, then 5000 to 5999.
            const float amp = (i / 1000) % 4 == 1 ? 1.0f : 0.3f;
            // A linear congruential generator relying on unsigned wrap-around, so the signal is
            // the same on every run. Each channel takes its own draw.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 up to just under 2, so
            // the result lies in [-1, 1) before scaling; a draw of 8388608 gives 0.
            l[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            seed = seed * 1664525u + 1013904223u;
            r[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
    }
};

// Runs `seconds` of the signal in host blocks; the largest output magnitude, or infinity at
// the first non-finite sample.
double peak_output(runner& r, double fs, double seconds, int block = 480)
{
    const int total = static_cast<int>(fs * seconds);
    // Eight blocks are generated once and reused. At the default 480 that is 3840 samples, enough
    // to include the burst.
    const signal in(block * 8);
    std::vector<float> ol(block), orr(block);
    double peak = 0.0;
    // Whole blocks only, so the run can pass the requested length: 11025 samples become 23 blocks,
    // or 11040.
    for (int done = 0; done < total; done += block) {
        // Wraps after eight blocks: at done = 3840 the block number is 8, and reading starts again
        // at 0.
        const int at = (done / block % 8) * block;
        r.block(&in.l[at], &in.r[at], ol.data(), orr.data(), block);
        for (int i = 0; i < block; ++i) {
            // Tested before the maximum is taken, since comparisons with NaN are false and
            // std::max could drop it. The infinity returned fails the caller's upper bound.
            if (!std::isfinite(ol[i]) || !std::isfinite(orr[i]))
                return std::numeric_limits<double>::infinity();
            peak = std::max({peak, std::fabs(double(ol[i])), std::fabs(double(orr[i]))});
        }
    }
    return peak;
}

TEST(EngineRates, EveryEngineIsFiniteAndBoundedAtTheEdgesOfTheRange)
{
    for (const engine_case& c : kEngines)
        for (double fs : {kSupportedRates.min_hz, 11025.0, 22050.0, 44100.0, kSupportedRates.max_hz}) {
            auto r = c.make();
            // An assertion rather than an expectation, because an engine that refused its rate
            // must not be run.
            ASSERT_TRUE(r->set_rate(fs)) << c.name << " at " << fs;
            // Defaults keep every engine within a few dB of unity; 8 is far beyond any of them.
            EXPECT_LT(peak_output(*r, fs, 1.0), 8.0) << c.name << " at " << fs;
        }
}

TEST(EngineRates, RatesOutsideTheRangeAreRefusedAndTheRunningSetUpStays)
{
    // Covers values just outside both limits, far outside them, zero, negative and non-finite.
    const double kBad[] = {0.0, -48000.0, 1.0, 2.0, 0.001, kSupportedRates.min_hz - 1.0,
                           kSupportedRates.max_hz + 1.0, 768000.0, 1e9, std::nan(""),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // Two halves of 2048 samples: the first runs before the refused rate, the second after it.
    const signal in(4096);
    for (const engine_case& c : kEngines)
        for (double bad : kBad) {
            // Twin engines get the same rate and input; only one is then offered the bad rate. The
            // other shows what the output would have been without it.
            auto refused = c.make(), untouched = c.make();
            ASSERT_TRUE(refused->set_rate(48000.0));
            ASSERT_TRUE(untouched->set_rate(48000.0));
            std::vector<float> a(2048), b(2048), a2(2048), b2(2048);
            // Running audio first gives both engines a history, so a refusal that cleared or
            // rebuilt state would show in the second half, not just one that changed coefficients.
            refused->block(in.l.data(), in.r.data(), a.data(), a2.data(), 2048);
            untouched->block(in.l.data(), in.r.data(), b.data(), b2.data(), 2048);
            EXPECT_FALSE(refused->set_rate(bad)) << c.name << " at " << bad;
            refused->block(&in.l[2048], &in.r[2048], a.data(), a2.data(), 2048);
            untouched->block(&in.l[2048], &in.r[2048], b.data(), b2.data(), 2048);
            // Exact equality, with no tolerance, as both engines do identical arithmetic. A NaN in
            // either output would fail as well.
            EXPECT_EQ(a, b) << c.name << " after refusing " << bad;
            EXPECT_EQ(a2, b2) << c.name << " after refusing " << bad;
        }
}

} // namespace
