// A processor and a controller of one test product, driven the way a host drives them: blocks
// with parameter changes in and output changes back, state streams, a handler and a view.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"
#include "vst3/common/plug_processor.h"

namespace products_test {

using namespace Steinberg;
using namespace Steinberg::Vst;

template <class P>
struct ProcessorHarness {
  orvt::vst3::PlugProcessor<P>* p = new orvt::vst3::PlugProcessor<P>;
  typename P::Engine& e = p->engine();
  vst3host::ParameterChanges* in = new vst3host::ParameterChanges;
  vst3host::ParameterChanges* out = new vst3host::ParameterChanges;
  std::vector<float> l, r;

  ~ProcessorHarness() {
    in->release();
    out->release();
    p->release();
  }
  void change(ParamID id, double v) { change_at(id, 0, v); }
  // A point at a sample offset; points of one parameter in a block share its queue.
  void change_at(ParamID id, int32 offset, double v) {
    int32 qi = 0, pi = 0;
    in->addParameterData(id, qi)->addPoint(offset, v, pi);
  }
  // One block of n stereo samples (or, without buses, of none); the output changes stay in out.
  void run(int32 n, bool buses = true) {
    l.assign(static_cast<size_t>(std::max(n, 1)), 0.25f);
    r.assign(static_cast<size_t>(std::max(n, 1)), -0.25f);
    float* ch_in[2] = {l.data(), r.data()};
    float* ch_out[2] = {l.data(), r.data()};
    AudioBusBuffers ib{}, ob{};
    ib.numChannels = ob.numChannels = 2;
    ib.channelBuffers32 = ch_in;
    ob.channelBuffers32 = ch_out;
    ProcessData d{};
    d.numSamples = n;
    d.numInputs = d.numOutputs = buses ? 1 : 0;
    d.inputs = &ib;
    d.outputs = &ob;
    d.inputParameterChanges = in;
    d.outputParameterChanges = out;
    out->clear();
    p->process(d);
    in->clear();
  }
  // The output points as "tag=value" texts, in the order the processor added them.
  std::vector<std::string> sent() {
    std::vector<std::string> s;
    for (int32 i = 0; i < out->getParameterCount(); ++i) {
      vst3host::ParamValueQueue* q = out->queue(i);
      for (int32 k = 0; k < q->count; ++k) {
        char b[64];
        std::snprintf(b, sizeof(b), "%u=%g@%d", q->id, q->values[k], q->offsets[k]);
        s.push_back(b);
      }
    }
    return s;
  }
  tresult set_state(const std::vector<float>& values) {
    auto* s = new vst3host::MemoryStream;
    s->bytes.resize(values.size() * 4);
    std::memcpy(s->bytes.data(), values.data(), s->bytes.size());
    s->shortReadFails = true;
    tresult res = p->setState(s);
    s->release();
    return res;
  }
  std::vector<float> state() {
    auto* s = new vst3host::MemoryStream;
    p->getState(s);
    std::vector<float> v(s->bytes.size() / 4);
    std::memcpy(v.data(), s->bytes.data(), v.size() * 4);
    s->release();
    return v;
  }
  void setup(double rate) {
    ProcessSetup ps{kRealtime, kSample32, 512, rate};
    p->setupProcessing(ps);
  }
};

template <class P>
struct ControllerHarness {
  using View = orvt::vst3::PlugEditorView<P>;
  using Controller = orvt::vst3::PlugController<P, View>;
  vst3host::HostApplication* host = new vst3host::HostApplication;
  vst3host::ComponentHandler* handler = new vst3host::ComponentHandler;
  Controller* c = new Controller;

  ControllerHarness() {
    EXPECT_EQ(c->initialize(static_cast<IHostApplication*>(host)), kResultOk);
    c->setComponentHandler(handler);
  }
  ~ControllerHarness() {
    c->terminate();
    c->release();
    handler->release();
    host->release();
  }
  std::string text(ParamID tag, double v) {
    String128 s{};
    c->getParamStringByValue(tag, v, s);
    return vst3host::to_utf8(s);
  }
  double value(ParamID tag) { return c->getParamNormalized(tag); }
  // The preset a "Preset" value selects, by the name its view shows.
  std::string select(ParamID preset_tag, double v) {
    auto* view = static_cast<View*>(c->createView("editor"));
    static int parent;
    view->attached(&parent, orvt::vst3::kEditorPlatformType);
    c->setParamNormalized(preset_tag, v);
    std::string name = view->info_text();
    view->removed();
    view->release();
    return name;
  }
  tresult set_component_state(const std::vector<float>& values) {
    auto* s = new vst3host::MemoryStream;
    s->bytes.resize(values.size() * 4);
    std::memcpy(s->bytes.data(), values.data(), s->bytes.size());
    s->shortReadFails = true;
    tresult res = c->setComponentState(s);
    s->release();
    return res;
  }
  double gain_reduction() {
    Presonus::IGainReductionInfo* gr = nullptr;
    EXPECT_EQ(c->queryInterface(Presonus::IGainReductionInfo::iid, reinterpret_cast<void**>(&gr)), kResultOk);
    if (!gr) return 1.0;
    double db = gr->getGainReductionValueInDb();
    gr->release();
    return db;
  }
};

}  // namespace products_test
