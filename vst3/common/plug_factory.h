// The module's factory: its information, the two class records and their creation functions.
#pragma once

#include <cstdint>

#include "kits/vst3/ipluginfactory.h"
#include "kits/vst3/plugin_factory.h"
#include "vst3/common/product_table.h"

namespace orvt::vst3 {

// A class ID from the four words of its FUID, in the byte order of the platform's hosts.
void uid_from_words(Platform platform, const uint32_t words[4], Steinberg::TUID out);

Steinberg::PFactoryInfo factory_info();
// "Audio Module Class" record: name = code, sub-category "Fx|" + category, distributable.
Steinberg::PClassInfo2 processor_class(Platform platform, const char* code, const char* category,
                                       const uint32_t uid[4]);
// "Component Controller Class" record: name = code + "Controller".
Steinberg::PClassInfo2 controller_class(Platform platform, const char* code, const uint32_t uid[4]);

// The module's one factory; later calls add a reference to it.
template <class P, class Processor, class Controller>
Steinberg::IPluginFactory* plugin_factory() {
  using namespace Steinberg;
  if (gPluginFactory) {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  static const PFactoryInfo info = factory_info();
  auto* factory = new CPluginFactory(info);
  gPluginFactory = factory;
  static const PClassInfo2 processor = processor_class(kBuildPlatform, P::code, P::category, P::processor_uid);
  factory->registerClass(processor, &Processor::createInstance, nullptr);
  static const PClassInfo2 controller = controller_class(kBuildPlatform, P::code, P::controller_uid);
  factory->registerClass(controller, &Controller::createInstance, nullptr);
  return factory;
}

}  // namespace orvt::vst3
