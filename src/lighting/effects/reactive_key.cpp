/*
 * Lights cells on a press and fades them frame by frame, with the state of each fade held in the
 * cell itself. Striking a cell that is still fading therefore just restarts it.
 */
#include "lighting/effects/reactive_key.h"

#include "lighting/cells.h"
#include "lighting/light_state.h"
#include "lighting/palette.h"
#include "lighting/ramps.h"

namespace velmor::lighting::reactiveKey {

namespace {
constexpr int32_t kSingleColourIncrement = 2;
constexpr int32_t kMulticolourIncrement = 14;
}  // namespace

void setUp() { fillCells(keyboardCells, makeCell(keyboardConfig.background, 0, kIdle)); }

// In single colour without marksStep the cell keeps its old step.
void strike(int32_t row, int32_t column, bool marksStep) {
    LightCell& cell = keyboardCell(row, column);
    cell.level = 255;
    if (keyboardConfig.multicolour) {
        setColour(cell, kStrikeColour);
        cell.phase = kRising;
        cell.step = kStrikeStep;
    } else {
        setColour(cell, keyboardConfig.mode);
        cell.phase = kFalling;
        if (marksStep) {
            cell.step = kStrikeStep;
        }
    }
}

void fadeStruckCells(bool restsInBackground) {
    const LightConfig& config = keyboardConfig;
    if (config.multicolour) {
        for (LightCell& cell : keyboardCells) {
            // The order of the tests matters: the palette advances only when a ramp has ended, and
            // the background is set only once stepThroughPalette reports no further step.
            if (rampStep(cell, kMulticolourIncrement) && !stepThroughPalette(cell) && restsInBackground) {
                setColour(cell, config.background);
            }
        }
        return;
    }
    // At 2 a visit a struck cell takes about 128 frames to fall from 255.
    for (LightCell& cell : keyboardCells) {
        if (rampStep(cell, kSingleColourIncrement)) {
            cell.level = 0;
            cell.phase = kIdle;
            setColour(cell, config.background);
        }
    }
}

void frameStep() { fadeStruckCells(false); }

void press(int32_t row, int32_t column) { strike(row, column, true); }

}  // namespace velmor::lighting::reactiveKey
