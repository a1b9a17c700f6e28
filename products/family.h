// What every product family's facts are written with: controls and their laws, texts, meters,
// raw presets and the bundle a format's table derives from.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "dsp/common/lx_engine.h"
#include "plugin/control.h"
#include "plugin/meters.h"
#include "plugin/product_facts.h"
#include "plugin/value_texts.h"

namespace orvt::products {

using plugin::Law;
namespace texts = plugin::texts;

}  // namespace orvt::products
