// Cost per stereo sample of one 512-sample host block through the core's block runner, in
// place as hosts hand it: each 64-sample piece whole to the engine's run form (runs = 1), or
// sample by sample through lx_prc (runs = 0), for the console EQ and the bus compressor.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_signal.h"
#include "dsp/bus_compressor/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "plugin/block_runner.h"
#include "products/bus_compressor/bus_compressor_family.h"
#include "products/console_eq/console_eq_family.h"

namespace {

using orvt::bench::kBlock;

// The product's meters without their run form: the runner falls back to prc per sample.
template <class M>
struct PerSample : M {
  template <class... A>
  void prc_run(A&&...) = delete;
};

template <class E, class M>
void run(benchmark::State& state, E& e, M& meters) {
  const auto sig = orvt::bench::pink_noise(kBlock);
  std::vector<float> l(kBlock), r(kBlock);
  float* io[2] = {l.data(), r.data()};
  for (auto _ : state) {
    l = sig.left;
    r = sig.right;
    orvt::plugin::run_block(e, meters, io, 2, io, 2, kBlock);
    benchmark::DoNotOptimize(l.data());
    benchmark::DoNotOptimize(r.data());
  }
  orvt::bench::report_ns_per_stereo_sample(state, kBlock);
}

template <class E, class M>
void run_either(benchmark::State& state, E& e) {
  if (state.range(0)) {
    M meters;
    run(state, e, meters);
  } else {
    PerSample<M> meters;
    static_assert(!orvt::plugin::RunsPieces<PerSample<M>, E>);
    run(state, e, meters);
  }
}

void BM_BlockRunner_ConsoleEq(benchmark::State& state) {
  using orvt::lx::console_eq::CLFx;
  CLFx e(false);
  e.lx_srate(orvt::bench::kRate_hz);
  e.lxs_hf_gain_abs(8.5f);
  e.lxs_lf_gain_abs(3.0f);
  e.lx_init();
  run_either<CLFx, orvt::products::console_eq::Meters<CLFx>>(state, e);
}
BENCHMARK(BM_BlockRunner_ConsoleEq)->ArgName("runs")->Arg(0)->Arg(1);

void BM_BlockRunner_BusCompressor(benchmark::State& state) {
  using orvt::lx::bus_compressor::CLFx;
  CLFx e;
  e.lx_srate(orvt::bench::kRate_hz);
  e.lx_init();
  e.lxs_threshold(2.0f);
  e.lxs_comp_in(true);
  run_either<CLFx, orvt::products::bus_compressor::Meters<CLFx>>(state, e);
}
BENCHMARK(BM_BlockRunner_BusCompressor)->ArgName("runs")->Arg(0)->Arg(1);

}  // namespace
