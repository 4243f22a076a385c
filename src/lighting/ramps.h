// Level ramps. A cell's phase says which way its level moves: rising adds the
// effect's increment d, falling subtracts it, idle stays. What happens at a
// ramp's end is each effect's own rule.
#pragma once

#include <cstdint>

#include "lighting/light_state.h"

namespace velmor::lighting {

// One ramp step of increment d. Returns true when the ramp ended: a rise past
// 255 (the level is then 255) or a fall from a level below d (the level is
// then 0). The phase is left for the caller to change.
inline bool rampStep(LightCell& cell, int32_t d) {
    if (cell.phase == kRising) {
        cell.level += d;
        if (cell.level > 255) {
            cell.level = 255;
            return true;
        }
    } else if (cell.phase == kFalling) {
        if (cell.level < d) {
            cell.level = 0;
            return true;
        }
        cell.level -= d;
    }
    return false;
}

// The per-cell programme of the single-colour wave effects (increment 4): a
// rising cell turns at 255; a falling cell below 10 turns and rises in the
// same step, so every cell sweeps between about 10 and 255.
inline void waveStep(LightCell& cell) {
    constexpr int32_t kIncrement = 4;
    constexpr int32_t kTurnBelow = 10;
    if (cell.phase == kFalling && cell.level < kTurnBelow) {
        cell.phase = kRising;
    }
    if (rampStep(cell, kIncrement)) {
        cell.phase = kFalling;
    }
}

}  // namespace velmor::lighting
