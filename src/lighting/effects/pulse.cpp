#include "lighting/effects/pulse.h"

#include "lighting/breathing_state.h"
#include "lighting/cells.h"
#include "lighting/colour_wheel.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::pulse {

namespace {

constexpr int32_t kIncrement = 1;
constexpr int32_t kWheelIncrement = 6;
constexpr uint8_t kPauseVisits = 7;

}  // namespace

// The pause is kept in locals during the pass: the compiler need not assume
// that writing a cell changes it.
void breatheSingleColour(LightCell* cells, int count) {
    bool paused = keyboardBreathing.paused;
    uint8_t pauseCount = keyboardBreathing.pauseCount;
    for (LightCell* cell = cells; cell != cells + count; ++cell) {
        if (!paused && breatheStep(*cell, kIncrement)) {
            paused = true;
        }
        if (paused && ++pauseCount >= kPauseVisits) {
            paused = false;
            pauseCount = 0;
        }
    }
    keyboardBreathing.paused = paused;
    keyboardBreathing.pauseCount = pauseCount;
}

void cycleHues(LightCell* cells, int count) {
    for (LightCell* cell = cells; cell != cells + count; ++cell) {
        wheelStep(*cell, kWheelIncrement, true);
        cell->level = 255;
    }
}

// The pause flag and counter are left as the breathing effect left them.
void setUp() {
    fillCells(keyboardCells, keyboardConfig.multicolour ? makeCell(kRed, 255, kIdle)
                                                        : makeCell(keyboardConfig.mode, 0, kRising));
}

void frameStep() {
    if (keyboardConfig.multicolour) {
        cycleHues(keyboardCells, kKeyboardCellCount);
    } else {
        breatheSingleColour(keyboardCells, kKeyboardCellCount);
    }
}

}  // namespace velmor::lighting::pulse
