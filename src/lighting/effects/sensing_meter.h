// Type 102: the meter bar driven by a measured value.
#pragma once

#include <cstdint>

#include "lighting/effect_registry.h"
#include "lighting/effects/key_meter.h"

namespace velmor::lighting::sensingMeter {

// Shows `level` (clamped to 0-6) as the bar, whatever the current effect.
void show(int32_t level);

// The bar moves only through CVelmorHid_HardwareSensingStatus.
inline constexpr KeyboardEffectHooks kHooks{keyMeter::setUp, keyMeter::frameStep, nullptr, false};

}  // namespace velmor::lighting::sensingMeter
