// Protects the reverb's switches (effect in, wet only, mute) and clip LED: what passes once settled, fades, empty lines.
#include "reverb_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace reverb_test;

constexpr int kFade48k = 958; // a 20 ms crossfade at 48 kHz, from rest to rest

Stereo tail(const Stereo& s, int from)
{
    return {std::vector<float>(s.l.begin() + from, s.l.end()), std::vector<float>(s.r.begin() + from, s.r.end())};
}

TEST(PlateSwitching, ConstructedOutAndSwitchedOutIsBitIdentical)
{
    CLFx e; // constructed with the effect out
    e.lx_init(48000.0f);
    const Stereo in = noise(4096, 0.9f, 7);
    Stereo out = run(e, in);
    EXPECT_EQ(out.l, in.l);
    EXPECT_EQ(out.r, in.r);

    Settings s;
    s.decay_s = 3.0f;
    apply(e, s);
    out = run(e, in); // fades in, then reverberates
    EXPECT_NE(out.l, in.l);
    e.lxs_bypass_switch(0.0f);
    out = run(e, in);
    for (int i = 0; i < kFade48k - 1; ++i)
        ASSERT_NE(out.l[i], in.l[i]) << i; // the tail fades with the crossfade
    const Stereo settled = tail(out, kFade48k);
    EXPECT_EQ(settled.l, tail(in, kFade48k).l);
    EXPECT_EQ(settled.r, tail(in, kFade48k).r);
}

TEST(PlateSwitching, SwitchingInStartsFromEmptyLines)
{
    for (float fs : kRates) {
        SCOPED_TRACE(fs);
        CLFx e;
        Settings s;
        s.decay_s = 3.0f;
        s.wet_only = true;
        settle_at(e, fs, s);
        run(e, noise(20000, 0.5f));
        e.lxs_bypass_switch(0.0f);
        run(e, constant(static_cast<int>(fs / 10), 0.0f, 0.0f));
        e.lxs_bypass_switch(1.0f);
        // Nothing comes out until the shortest comb has been round once.
        const Stereo out = run(e, constant(1116, 0.0f, 0.0f));
        EXPECT_EQ(nonzero_at(out.l), std::vector<int>{});
        EXPECT_EQ(nonzero_at(out.r), std::vector<int>{});
    }
}

TEST(PlateSwitching, SwitchesCountAsOnAboveOneHalf)
{
    struct Case { float value; bool passes_dry; } cases[] = {{0.5f, true}, {0.50001f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        CLFx e;
        e.lx_init(48000.0f);
        e.lxs_bypass_switch(c.value);
        const Stereo in = noise(2000);
        EXPECT_EQ(run(e, in).l == in.l, c.passes_dry) << c.value;
    }
}

TEST(PlateSwitching, WetOnlyFadesTheDryPartOut)
{
    CLFx e;
    settle_at(e, 48000.0f, Settings{});
    const Stereo in = noise(1100);
    Stereo out = run(e, tail(in, 1000));
    EXPECT_NE(out.l.back(), 0.0f); // dry part before any echo
    e.lxs_wet_only_switch(1.0f);
    out = run(e, tail(in, 100)); // 1100 samples in all: still before the first echo (1117)
    EXPECT_NE(out.l[900], 0.0f); // still fading
    for (int i = kFade48k; i < 1000; ++i)
        ASSERT_EQ(out.l[i], 0.0f) << i;
}

TEST(PlateSwitching, MuteStopsTheInputAtOnceAndLetsTheTailRing)
{
    // Two engines with one history, then different inputs while muted: in wet-only mode the
    // outputs agree from the first muted sample, and the tail is still ringing.
    Settings s;
    s.decay_s = 2.0f;
    s.wet_only = true;
    CLFx a, b;
    settle_at(a, 48000.0f, s);
    settle_at(b, 48000.0f, s);
    const Stereo history = noise(6000);
    run(a, history);
    run(b, history);
    a.lxs_kill_switch(1.0f);
    b.lxs_kill_switch(1.0f);
    const Stereo outA = run(a, noise(4800, 0.5f, 11));
    const Stereo outB = run(b, noise(4800, 0.9f, 12));
    EXPECT_EQ(outA.l, outB.l);
    EXPECT_EQ(outA.r, outB.r);
    EXPECT_GT(std::fabs(outA.l.back()), 1e-4f);
}

TEST(PlateSwitching, MuteFadesTheDryPartIn20Milliseconds)
{
    Settings s;
    s.mix = 0.0f; // dry alone, wet 6e-6
    CLFx a, b;
    settle_at(a, 48000.0f, s);
    settle_at(b, 48000.0f, s);
    a.lxs_kill_switch(1.0f);
    b.lxs_kill_switch(1.0f);
    const Stereo outA = run(a, noise(2000, 0.5f, 3));
    const Stereo outB = run(b, noise(2000, 0.5f, 4));
    EXPECT_NE(outA.l[900], outB.l[900]); // still fading
    EXPECT_EQ(tail(outA, kFade48k).l, tail(outB, kFade48k).l);
}

TEST(PlateSwitching, UnmutingResumesThePreDelayWhereItStopped)
{
    // The impulse waits in a 100 ms pre-delay (4801 samples); 128 samples in, the line freezes.
    Settings s;
    s.predelay_ms = 100.0f;
    s.wet_only = true;
    CLFx e;
    settle_at(e, 48000.0f, s);
    run(e, impulse(128));
    e.lxs_kill_switch(1.0f);
    Stereo out = run(e, noise(10000));
    EXPECT_EQ(nonzero_at(out.l), std::vector<int>{});
    e.lxs_kill_switch(0.0f);
    out = run(e, constant(8000, 0.0f, 0.0f));
    EXPECT_EQ(nonzero_at(out.l).front(), 4801 - 128 + 1116);
}

TEST(PlateSwitching, ClipLedFiresAtAThirdOfFullScaleAndClearsOnRead)
{
    struct Case { const char* what; float level; int samples; bool mute; bool clips; } cases[] = {
        {"input below a third", 500.0f, 1, false, false},
        {"input above a third", 540.0f, 1, false, true},
        {"input while muted", 5000.0f, 1, true, false},
        {"reverberator output", 500.0f, 20000, false, true}, // the combs build up beyond it
        {"quiet signal", 1.0f, 20000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLFx e;
        Settings s;
        s.decay_s = 3.0f;
        s.mute = c.mute;
        settle_at(e, 48000.0f, s);
        run(e, constant(c.samples, c.level, c.level));
        EXPECT_EQ(e.lxg_clip(), c.clips);
        EXPECT_FALSE(e.lxg_clip());
    }
    CLFx e;
    settle_at(e, 48000.0f, Settings{});
    run(e, constant(1, 600.0f, 600.0f));
    e.lx_init(48000.0f);
    EXPECT_FALSE(e.lxg_clip());
}

} // namespace
