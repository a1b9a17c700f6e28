// The fixture's module: its factory with the processor and controller classes.
#include "kits/vst3/module_entry.h"
#include "kits/vst3/plugin_factory.h"
#include "kits/vst3/ustring.h"
#include "tests/kits/vst3/fixture_gain/fixture_gain.h"

using namespace Steinberg;

// Gives a host one shared factory, built on the first call to GetPluginFactory and handed out
// again with an extra reference while it lives. The factory ties two class IDs to the fixture's
// create functions, and class_record fills in the description of each class. Loading and unloading
// the module need no work of their own.
bool Steinberg::InitModule() { return true; }
bool Steinberg::DeinitModule() { return true; }

namespace {

PClassInfo2 class_record(const FUID& cid, const char* category, const char* name, uint32 flags, const char* sub) {
  PClassInfo2 c{};
  cid.toTUID(c.cid);
  c.cardinality = PClassInfo::kManyInstances;
  copy_cstring(c.category, sizeof(c.category), category);
  copy_cstring(c.name, sizeof(c.name), name);
  c.classFlags = flags;
  copy_cstring(c.subCategories, sizeof(c.subCategories), sub);
  copy_cstring(c.version, sizeof(c.version), "3.1.4.0");
  copy_cstring(c.sdkVersion, sizeof(c.sdkVersion), Vst::kVstVersionString);
  return c;
}

}  // namespace

IPluginFactory* PLUGIN_API GetPluginFactory() {
  // Each caller has its own reference to release. The factory clears gPluginFactory when the last
  // one goes, so a later call builds a new factory.
  if (gPluginFactory) {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  static const PFactoryInfo info = [] {
    PFactoryInfo i{};
    copy_cstring(i.vendor, sizeof(i.vendor), "Orvanta Ltd");
    copy_cstring(i.url, sizeof(i.url), "https://example.invalid/orvt");
    copy_cstring(i.email, sizeof(i.email), "mailto:support@example.invalid");
    i.flags = PFactoryInfo::kUnicode;
    return i;
  }();
  auto* factory = new CPluginFactory(info);
  factory->registerClass(class_record(orvt::fixture_gain::kProcessorUID, Vst::kVstAudioEffectClass,
                                      "ORVT Fixture Gain", kDistributable, "Fx"),
                         orvt::fixture_gain::create_processor);
  // This ID must match the one GainProcessor passes to setControllerClass, or a host could not get
  // from the processor to its controller.
  factory->registerClass(class_record(orvt::fixture_gain::kControllerUID, Vst::kVstComponentControllerClass,
                                      "ORVT Fixture GainController", 0, ""),
                         orvt::fixture_gain::create_controller);
  gPluginFactory = factory;
  return factory;
}
