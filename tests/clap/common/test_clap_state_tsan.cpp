// Protects the hand-over of a loaded state under ThreadSanitizer: one thread loads states while
// another activates the instance and, as its audio thread, calls flush, start_processing, process
// and stop_processing. The main thread's part passes between the two only at activation and
// deactivation, as a host's does; from activation only the audio thread may touch the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "clap/common/plugin_callbacks.h"
#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"
#include "tools/hosts/claphost/host_objects.h"

namespace {

// A stand-in for the console EQ engine whose controls are plain fields the audio path reads, so
// that a setter called beside a block is a race the sanitizer sees.
struct PlainEngine {
  float knob[10] = {}, trim = 0.0f, rate = 0.0f;
  bool in = true, phase = false, black = false, hf_bell = false, lf_bell = false;
  void lxs_hf_freq_abs(float v) { knob[0] = v; }
  void lxs_hf_gain_abs(float v) { knob[1] = v; }
  void lxs_hmf_freq_abs(float v) { knob[2] = v; }
  void lxs_hmf_gain_abs(float v) { knob[3] = v; }
  void lxs_hmfQ_abs(float v) { knob[4] = v; }
  void lxs_lmf_freq_abs(float v) { knob[5] = v; }
  void lxs_lmf_gain_abs(float v) { knob[6] = v; }
  void lxs_lmfQ_abs(float v) { knob[7] = v; }
  void lxs_lf_freq_abs(float v) { knob[8] = v; }
  void lxs_lf_gain_abs(float v) { knob[9] = v; }
  void lxs_out_trim(float v) { trim = v; }
  void lxs_eq_in_value(bool on) { in = on; }
  void lxs_phase(bool on) { phase = on; }
  void lxs_black(bool on) { black = on; }
  void lxs_hf_bell(bool on) { hf_bell = on; }
  void lxs_lf_bell(bool on) { lf_bell = on; }
  void lx_srate(float fs) { rate = fs; }
  void lx_init() {}
  void lx_clear() {}
  void lx_recalc_model() {}
  void lx_recalc(int) {}
  void lx_prc(float l, float r, float* out_l, float* out_r) noexcept {
    float g = trim;
    for (float k : knob) g += k;
    *out_l = in ? l * g : l;
    *out_r = phase ? -r : r;
  }
};

struct Product : orvt::clap::console_eq::Tables<PlainEngine, false>, orvt::clap::NoModuleHooks {};
using Plugin = orvt::clap::CPlugin<Product>;

std::vector<unsigned char> saved(const Plugin& p) {
  claphost::OutputStream s;
  EXPECT_TRUE(p.save(s.clap()));
  return s.bytes;
}

bool load(Plugin& p, const std::vector<unsigned char>& bytes) {
  claphost::InputStream s;
  s.bytes = bytes;
  return p.load(s.clap());
}

TEST(ClapStateThreads, LoadsBesideActivationFlushAndProcess) {
  claphost::Host host;
  Plugin plugin(host.clap());
  const std::vector<unsigned char> plain = saved(plugin);
  for (uint32_t id = 0; id < 10; ++id) plugin.setParameter(id, 0.75f);
  plugin.setParameter(14, 1.0f);  // Polarity
  const std::vector<unsigned char> shaped = saved(plugin);

  constexpr int kRounds = 40, kBlocks = 30;
  // Whose turn it is: the main thread's part goes to the audio side for activation and back
  // after deactivation; while active the loading side loads until the audio side is done.
  enum Turn : int { loader, activating, running, deactivating };
  std::atomic<int> turn{activating};
  std::atomic<bool> audio_done{false};
  std::atomic<int> loads{0}, loads_while_active{0};

  std::thread audio([&] {
    std::vector<float> l(128, 0.25f), r(128, -0.25f);
    float* ch[2] = {l.data(), r.data()};
    clap_audio_buffer_t io{ch, nullptr, 2, 0, 0};
    claphost::InputEvents in;
    claphost::OutputEvents out;
    for (int round = 0; round < kRounds; ++round) {
      while (turn.load(std::memory_order_acquire) != activating) std::this_thread::yield();
      EXPECT_TRUE(plugin.activate(48000.0, 1, 128));
      audio_done.store(false, std::memory_order_relaxed);
      loads_while_active.store(0, std::memory_order_relaxed);
      turn.store(running, std::memory_order_release);
      // At least kBlocks, and on until the other thread has loaded twice meanwhile.
      for (int b = 0; b < kBlocks || loads_while_active.load(std::memory_order_acquire) < 2; ++b) {
        in.clear();
        in.add_param(clap_id(b % 10), double(b % 4) / 4.0, 0);
        plugin.flush(in.clap(), out.clap());  // active, not processing: still the audio thread's
        EXPECT_TRUE(plugin.start_processing());
        clap_process_t p{int64_t(b) * 128, 128, nullptr, &io, &io, 1, 1, in.clap(), out.clap()};
        plugin.process(&p);
        plugin.stop_processing();
      }
      audio_done.store(true, std::memory_order_release);
      while (turn.load(std::memory_order_acquire) != deactivating) std::this_thread::yield();
      plugin.deactivate();
      turn.store(loader, std::memory_order_release);
    }
  });

  for (int round = 0; round < kRounds; ++round) {
    while (turn.load(std::memory_order_acquire) != running) std::this_thread::yield();
    while (!audio_done.load(std::memory_order_acquire)) {
      EXPECT_TRUE(load(plugin, (loads.fetch_add(1) % 2) ? shaped : plain));
      loads_while_active.fetch_add(1, std::memory_order_release);
      std::this_thread::yield();
    }
    turn.store(deactivating, std::memory_order_release);
    while (turn.load(std::memory_order_acquire) != loader) std::this_thread::yield();
    EXPECT_TRUE(load(plugin, round % 2 ? shaped : plain));  // inactive: straight into the engine
    turn.store(activating, std::memory_order_release);
  }
  audio.join();
  EXPECT_GE(loads.load(), 2 * kRounds);
  EXPECT_EQ(plugin.engine().phase, (kRounds - 1) % 2 == 1) << "the last load, made while inactive";
}

}  // namespace
