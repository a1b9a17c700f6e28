// Protects the reverb from reads outside its lines, non-finite or wild controls, bad rates and failed allocations.
#include "reverb_fixture.h"
#include <gtest/gtest.h>
#include <limits>
#include <new>

namespace {
// Raised just around the calls under test and lowered before any assertion, so that other nothrow
// array allocations in the test program are not affected.
bool g_fail_nothrow_arrays = false;
} // namespace

// The engine allocates its lines with nothrow new[]; this lets a test make that fail.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_fail_nothrow_arrays)
        return nullptr;
    // This function is noexcept, so a bad_alloc leaving it would end the program; it is turned
    // into the null result that nothrow callers expect. Taking the memory from the ordinary new[]
    // keeps it compatible with the ordinary delete[].
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using namespace reverb_test;
using orvt::lx::plate_reverb::delay;
using orvt::lx::plate_reverb::delay_run;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PlateSafety, PreDelayReadNearTheLineEndWrapsBothTaps)
{
    // 44.1 kHz and 0.0227 ms: at write index 2 the read position is 47999.999, which single
    // precision rounds to 48000, one past the line. Two poisoned floats guard the line's end.
    const int size = 48000;
    // NaN guards work even where the interpolation weight is zero, because NaN times 0 is still
    // NaN and so reaches the output.
    std::vector<float> mem(size + 2, 0.0f);
    mem[size] = mem[size + 1] = kNaN;
    for (int i = 0; i < size; ++i)
        mem[i] = static_cast<float>(i % 7);
    // The delay is 0.0227 * 44.1 + 1 = 2.00107 samples. At write index 2 the position is -0.00107,
    // plus 48000 after wrapping; floats near there are 1/256 apart, so the sum rounds up to 48000.
    const float d_time = orvt::lx::plate_reverb::predelay_samples(0.0227f, 44100.0f, size);
    delay d{0.0f, d_time, d_time, 0.0f, mem.data(), size, 0, 0};
    // Three laps of the line bring the critical write index round three times.
    for (int i = 0; i < 3 * size; ++i) {
        const float v = delay_run(&d, 1.0f);
        ASSERT_TRUE(std::isfinite(v)) << "sample " << i;
    }
}

TEST(PlateSafety, EngineAtTheFailingPreDelayStaysInsideItsLines)
{
    // Under AddressSanitizer a read past the line block fails this test.
    CLFx e;
    Settings s;
    s.predelay_ms = 0.0227f;
    settle_at(e, 44100.0f, s);
    // At 44.1 kHz the pre-delay line holds 48000 samples, so this run also makes three laps.
    const Stereo out = run(e, noise(3 * 48000));
    for (float v : out.l)
        ASSERT_TRUE(std::isfinite(v));
}

TEST(PlateSafety, NonFiniteControlsAreIgnored)
{
    using Setter = void (CLFx::*)(float) noexcept;
    const Setter setters[] = {&CLFx::lxs_decay,     &CLFx::lxs_hf_damp,         &CLFx::lxs_wet_dry,
                              &CLFx::lxs_pre_delay, &CLFx::lxs_width,           &CLFx::lxs_in_trim,
                              &CLFx::lxs_out_trim,  &CLFx::lxs_wet_only_switch, &CLFx::lxs_kill_switch,
                              &CLFx::lxs_bypass_switch};
    // 6000 samples reach well past the first echo at 241 + 1116 = 1357 and the shortest comb's
    // second pass at 2473, so a change in decay or damping would show in the output.
    const Stereo in = noise(6000);
    Settings s;
    s.decay_s = 2.0f;
    s.predelay_ms = 5.0f;
    CLFx ref;
    settle_at(ref, 48000.0f, s);
    const Stereo want = run(ref, in);
    for (Setter set : setters)
        for (float bad : {kNaN, kInf, -kInf}) {
            // A fresh engine for every value keeps one accepted value from hiding or causing
            // another mismatch. The bad value is set after settling, so if it were taken over, the
            // run that follows would differ from the reference.
            CLFx e;
            settle_at(e, 48000.0f, s);
            (e.*set)(bad);
            const Stereo got = run(e, in);
            ASSERT_EQ(got.l, want.l) << "setter " << (&set - setters) << ", value " << bad;
        }
}

TEST(PlateSafety, OutOfRangeControlsAreHeldAtTheirLimits)
{
    using Setter = void (CLFx::*)(float) noexcept;
    // Each row pairs a wild value with the limit it must be held at. Rows for a new control need a
    // limit that the engine itself applies.
    struct Case { const char* what; Setter set; float wild, limit; } cases[] = {
        {"negative decay", &CLFx::lxs_decay, -1.0f, 0.0f},
        {"decay far below zero", &CLFx::lxs_decay, -1e6f, 0.0f},
        {"damping above 10", &CLFx::lxs_hf_damp, 25.0f, 10.0f},
        {"negative damping", &CLFx::lxs_hf_damp, -3.0f, 0.0f},
        {"mix above 100", &CLFx::lxs_wet_dry, 400.0f, 100.0f},
        {"negative mix", &CLFx::lxs_wet_dry, -200.0f, 0.0f},
        {"width above 100", &CLFx::lxs_width, 150.0f, 100.0f},
        {"negative width", &CLFx::lxs_width, -50.0f, 0.0f},
        {"pre-delay beyond 250 ms", &CLFx::lxs_pre_delay, 1e9f, 250.0f},
        {"negative pre-delay", &CLFx::lxs_pre_delay, -10.0f, 0.0f},
        {"huge input trim", &CLFx::lxs_in_trim, 1000.0f, 6.0f},
        {"huge output trim", &CLFx::lxs_out_trim, -1000.0f, -6.0f},
    };
    const Stereo in = noise(12000, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLFx wild, limit;
        // Both engines start from the same settled state and get a single setter call, so the
        // exact comparison covers the change towards the limit as well as the final value.
        settle_at(wild, 48000.0f, Settings{});
        settle_at(limit, 48000.0f, Settings{});
        (wild.*c.set)(c.wild);
        (limit.*c.set)(c.limit);
        const Stereo got = run(wild, in);
        ASSERT_EQ(got.l, run(limit, in).l);
        for (float v : got.r)
            ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(PlateSafety, BadSampleRatesAreRefusedAndChangeNothing)
{
    // Accepted rates lie above 0 and go up to 384000 inclusive: 384001 is refused here, and the
    // last lines of the test confirm the top value.
    const float rates[] = {kNaN, kInf, -kInf, 0.0f, -48000.0f, 384001.0f, 1e12f};
    const Stereo in = noise(4000);
    Settings s;
    s.predelay_ms = 20.0f;
    for (float fs : rates) {
        SCOPED_TRACE(fs);
        CLFx e, twin;
        settle_at(e, 48000.0f, s);
        settle_at(twin, 48000.0f, s);
        // Both engines are run first so that their lines hold signal. A refused rate that cleared
        // or resized the lines would then make e differ from its twin.
        run(e, in);
        run(twin, in);
        e.lxs_wet_dry(100.0f); // pending; a refused rate must not take it over
        twin.lxs_wet_dry(100.0f);
        EXPECT_FALSE(e.lx_init(fs));
        EXPECT_TRUE(e.lxg_ready());
        EXPECT_EQ(run(e, in).l, run(twin, in).l);
    }
    CLFx top;
    EXPECT_TRUE(top.lx_init(384000.0f));
}

TEST(PlateSafety, FailedAllocationKeepsThePreviousLines)
{
    Settings s;
    s.wet_only = true;
    CLFx e;
    settle_at(e, 48000.0f, s);
    // The first lx_init has already succeeded, so the failure hits an engine that owns working
    // lines and must keep them.
    g_fail_nothrow_arrays = true;
    const bool grew = e.lx_init(96000.0f); // would need lines twice as long
    g_fail_nothrow_arrays = false;
    EXPECT_FALSE(grew);
    ASSERT_TRUE(e.lxg_ready());
    // The reverb runs on at 96 kHz with the 48 kHz line lengths.
    EXPECT_EQ(state_probe::combs(e).size[0], 1116);
    EXPECT_EQ(nonzero_at(run(e, impulse(1200)).l).front(), 1 + 1116);
    // A failure is not permanent: the next call gets its memory and doubles the comb to 2232,
    // while the minimum pre-delay stays at one sample.
    EXPECT_TRUE(e.lx_init(96000.0f));
    EXPECT_EQ(nonzero_at(run(e, impulse(2400)).l).front(), 1 + 2232);
}

TEST(PlateSafety, WithoutAnyLinesTheInputPassesDry)
{
    // The flag is raised before construction, so the engine cannot obtain lines through nothrow
    // new[] at any point before lx_init.
    g_fail_nothrow_arrays = true;
    CLFx e;
    Settings s;
    apply(e, s);
    const bool ready = e.lx_init(48000.0f);
    g_fail_nothrow_arrays = false;
    EXPECT_FALSE(ready);
    EXPECT_FALSE(e.lxg_ready());
    const Stereo in = noise(3000);
    // Clearing must also work when there are no lines to clear.
    e.lx_clear();
    Stereo out = run(e, in);
    // Equality is exact, so the dry path may not scale or round the samples.
    EXPECT_EQ(out.l, in.l);
    EXPECT_EQ(out.r, in.r);
    EXPECT_TRUE(e.lx_init(48000.0f));
    EXPECT_TRUE(e.lxg_ready());
    out = run(e, in);
    // With lines available the default mix applies, where the dry part alone is scaled by 0.5 *
    // 1.714 = 0.857, so the output departs from the input well before any echo.
    EXPECT_NE(out.l, in.l);
}

} // namespace
