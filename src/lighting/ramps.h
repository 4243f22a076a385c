// Level ramps. A cell's phase says which way its level moves: rising adds the
// effect's increment d, falling subtracts it, idle stays. What happens at a
// ramp's end is each effect's own rule.
#pragma once

#include <cstdint>
#include <limits>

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

// The same ramp step for passes over busy frames, whose cells are in mixed
// phases that rampStep's branches would mispredict: a step looks its phase's
// move up instead, that is the range of levels in which the ramp goes on, the
// change, and the level where it ends. Best kept in a constant.
class LevelRamp {
public:
    constexpr explicit LevelRamp(int32_t d)
        : moves_{{0, kAnyLevel, 0, 0},
                 {kLowestLevel, static_cast<uint32_t>(255 - d) - kLowestLevel, static_cast<uint32_t>(d), 255},
                 {static_cast<uint32_t>(d), kHighestLevel - static_cast<uint32_t>(d), 0u - static_cast<uint32_t>(d), 0}} {}

    // Returns true when the ramp ended. The phase is left for the caller.
    bool step(LightCell& cell) const {
        const uint32_t phase = static_cast<uint32_t>(cell.phase);
        const Move& move = moves_[phase <= static_cast<uint32_t>(kFalling) ? phase : static_cast<uint32_t>(kIdle)];
        // Unsigned: one comparison tells whether the level left the range.
        const uint32_t level = static_cast<uint32_t>(cell.level);
        const bool ends = level - move.goesOnFrom > move.goesOnSpan;
        cell.level = static_cast<int32_t>(ends ? move.endLevel : level + move.change);
        return ends;
    }

private:
    static constexpr uint32_t kLowestLevel = static_cast<uint32_t>(std::numeric_limits<int32_t>::min());
    static constexpr uint32_t kHighestLevel = std::numeric_limits<int32_t>::max();
    static constexpr uint32_t kAnyLevel = std::numeric_limits<uint32_t>::max();

    struct Move {
        uint32_t goesOnFrom;  // levels goesOnFrom ... goesOnFrom + goesOnSpan, as signed values
        uint32_t goesOnSpan;
        uint32_t change;
        uint32_t endLevel;
    };
    Move moves_[3];  // by phase: idle, rising, falling
};

// Ramps the 22 cells of keyboard row `row` and hands each cell whose ramp
// ended to `end`.
template <typename End>
void rampKeyboardRow(int row, const LevelRamp& ramp, End end) {
    LightCell* cells = &keyboardCell(row, 0);
    for (int column = 0; column < kGridColumns; ++column) {
        if (ramp.step(cells[column])) {
            end(cells[column]);
        }
    }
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
