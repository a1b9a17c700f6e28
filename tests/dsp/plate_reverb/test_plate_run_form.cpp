// Protects the reverb's run form: the same output, line states and clip LED as per-sample calls at every rate,
// at both ends of the pre-delay and with every run length, so that every line wraps at every place in a run.
#include "reverb_fixture.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace reverb_test;
using orvt::lx::kMaxRun;

TEST(PlateRunForm, EqualsPerSampleCallsAtEveryRateRunLengthAndPreDelayEnd)
{
    struct Case {
        float predelay_ms;
        float level; // 600 drives the detectors and soft clips into saturation
    };
    for (float fs : kRates)
        for (const Case c : {Case{0.0f, 0.5f}, Case{250.0f, 600.0f}}) {
            SCOPED_TRACE(testing::Message() << fs << " Hz, " << c.predelay_ms << " ms");
            Settings s;
            s.decay_s = 3.0f;
            s.damp = 3.0f;
            s.predelay_ms = c.predelay_ms;
            s.width = 60.0f;
            auto per_sample = std::make_unique<CLFx>(), runs = std::make_unique<CLFx>();
            settle_at(*per_sample, fs, s);
            settle_at(*runs, fs, s);
            // Long enough for the longest line (1640 samples at 44.1 kHz, times 4 at 192 kHz)
            // to wrap a few times; a mute and a pre-delay glide on the way.
            const int n = 4 * 1640 * std::max(1, static_cast<int>(fs / 44100.0f + 0.5f)) + 3000;
            const Stereo in = noise(n, c.level, 11);
            float l[kMaxRun], r[kMaxRun];
            int mismatches = 0, clip_mismatches = 0;
            for (int at = 0, length = 1; at < n; length = length % kMaxRun + 1) {
                if (at > n / 3 && at <= n / 3 + kMaxRun)
                    for (CLFx* e : {per_sample.get(), runs.get()}) {
                        e->lxs_kill_switch(1.0f);
                        e->lxs_pre_delay(c.predelay_ms > 0.0f ? 3.0f : 40.0f);
                    }
                if (at > 2 * n / 3 && at <= 2 * n / 3 + kMaxRun)
                    for (CLFx* e : {per_sample.get(), runs.get()})
                        e->lxs_kill_switch(0.0f);
                const int m = std::min(length, n - at);
                per_sample->lx_recalc(m);
                runs->lx_recalc(m);
                runs->lx_prc_run(&in.l[at], &in.r[at], l, r, m);
                for (int i = 0; i < m; ++i) {
                    float pl, pr;
                    per_sample->lx_prc(in.l[at + i], in.r[at + i], &pl, &pr);
                    mismatches += std::memcmp(&pl, &l[i], sizeof pl) != 0 || std::memcmp(&pr, &r[i], sizeof pr) != 0;
                }
                clip_mismatches += per_sample->lxg_clip() != runs->lxg_clip();
                at += m;
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_EQ(clip_mismatches, 0);
            EXPECT_EQ(state_probe::state(*per_sample), state_probe::state(*runs));
        }
}

} // namespace
