// What the two wave effects share: every cell starts from its own point of a
// layout table and then runs the same per-cell programme.
#pragma once

#include <cstdint>

#include "lighting/cells.h"
#include "lighting/colour_mix.h"
#include "lighting/colour_wheel.h"
#include "lighting/light_state.h"
#include "lighting/ramps.h"
#include "lighting/tables/wave_layouts.h"

namespace velmor::lighting::wave {

struct SingleColourStart {
    int32_t level;
    int32_t phase;
};

// Bit `row` of a layout table's per-column row mask.
inline bool rowBit(uint8_t mask, int row) { return ((mask >> row) & 1) != 0; }

// The odd direction of a pair runs the table's levels upside down.
inline int32_t directedLevel(uint8_t tableLevel, int32_t direction) {
    return direction % 2 == 1 ? 255 - tableLevel : tableLevel;
}

using SingleColourStartAt = SingleColourStart (*)(const WaveLayout& layout, int32_t direction, int row, int column);
using StartColourAt = LightColor (*)(const WaveLayout& layout, int32_t direction, int row, int column);

// Every cell from its start in the keyboard's layout: in multicolour mode
// colourAt at full level, else singleColourAt with the mode colour mixed into
// the background at the start level.
inline void setUp(SingleColourStartAt singleColourAt, StartColourAt colourAt) {
    const LightConfig& config = keyboardConfig;
    const WaveLayout& layout = waveLayoutFor(keyCount);
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            LightCell& cell = keyboardCell(row, column);
            if (config.multicolour) {
                cell = makeCell(colourAt(layout, config.direction, row, column), 255, kIdle);
            } else {
                const SingleColourStart start = singleColourAt(layout, config.direction, row, column);
                cell = makeCell(blend(config.mode, config.background, start.level), start.level, start.phase);
            }
        }
    }
}

inline void sweepLevels() {
    for (LightCell& cell : keyboardCells) {
        waveStep(cell);
    }
}

// One loop per way, so that the way is not tested again for every cell.
inline void walkWheel(int32_t increment, bool forward) {
    if (forward) {
        for (LightCell& cell : keyboardCells) {
            wheelStep(cell, increment, true);
        }
    } else {
        for (LightCell& cell : keyboardCells) {
            wheelStep(cell, increment, false);
        }
    }
}

}  // namespace velmor::lighting::wave
