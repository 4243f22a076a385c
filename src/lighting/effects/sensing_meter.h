// Type 102: the meter bar driven by a measured value.
#pragma once

#include <cstdint>

namespace velmor::lighting::sensingMeter {

// Shows `level` (clamped to 0-6) as the bar, whatever the current effect.
void show(int32_t level);

}  // namespace velmor::lighting::sensingMeter
