/*
 * Raises the key meter's bar from a measured level, clamped so that raiseBar stays within the
 * palette's six entries.
 */
#include "lighting/effects/sensing_meter.h"

#include <algorithm>

#include "lighting/effects/key_meter.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::sensingMeter {

void show(int32_t level) { keyMeter::raiseBar(std::clamp(level, 0, keyMeter::kMaxLevel), kSensingMeterPalette); }

}  // namespace velmor::lighting::sensingMeter
