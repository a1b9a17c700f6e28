// The contract every effect engine (`CLFx`) follows, and the two ways a shell drives it.
//
//  1. Construct once per plug-in instance (every control at its default, effect in).
//  2. Start-up and every new sample rate: lx_srate, the setters and lx_init, in the order
//     the product's shell gives. A rate outside kSupportedRates (lx_rates.h) is refused and
//     the engine keeps the set-up it had.
//  3. Each host block, shell-driven: cut into runs of n = min(remaining, 64); each run is
//     lx_recalc(n) and n calls of lx_prc. Self-recalculating (the CLAP builds): the engine
//     recalculates itself every 64 samples of the stream (lx_self_recalc below).
//  4. Setters store pending values at any time; they take effect at the next lx_recalc.
//  5. Processing stops: lx_clear.
// No operation after construction allocates, locks, logs or throws.
#pragma once
#include "dsp/common/lx_rates.h"
#include <algorithm>
#include <concepts>
#include <utility>

namespace orvt::lx {

inline constexpr int kMaxRun = 64;

template <class E>
concept Engine = requires(E e, int n) {
    e.lx_clear();
    e.lx_recalc(n);
} && (requires(E e, float fs) { e.lx_srate(fs); e.lx_init(); } || requires(E e, float fs) { e.lx_init(fs); });

// Shell-driven revision: runs `count` samples in pieces of at most 64, one lx_recalc per
// piece. `sample(i)` processes sample i of the block with the engine's lx_prc.
template <class E, class PerSample>
inline void lx_run_block(E& engine, int count, PerSample&& sample) noexcept
{
    for (int start = 0; start < count;) {
        const int n = std::min(count - start, kMaxRun);
        engine.lx_recalc(n);
        for (int i = start; i < start + n; ++i)
            sample(i);
        start += n;
    }
}

// Self-recalculating revision: the engine calls lx_recalc(64) whenever its sample counter is
// 0 on entry, so recalculations fall every 64 samples counted from construction, whatever
// the host's blocks. The counter is never reset. Everything else is the engine's own.
template <class Base>
class lx_self_recalc : public Base {
public:
    using Base::Base;

    template <class... Args>
    auto lx_prc(Args&&... args) noexcept
    {
        if (_sample_counter == 0)
            Base::lx_recalc(kMaxRun);
        _sample_counter = (_sample_counter + 1) % kMaxRun;
        return Base::lx_prc(std::forward<Args>(args)...);
    }

private:
    int _sample_counter = 0;
};

} // namespace orvt::lx
