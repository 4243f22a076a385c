// Palette stepping: how the multicolour palette-stepping effects end a ramp.
#pragma once

#include "lighting/cells.h"
#include "lighting/light_state.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting {

// At a ramp's end: a cell on step 0 goes idle and false is returned (the
// effect may then reset its colour). Otherwise the step counts down; on
// reaching 0 the cell falls out, else it turns round, taking the palette
// colour of every odd step. A struck cell (step 9) so pulses through the
// colours 7, 5, 3, 1 and fades.
inline bool stepThroughPalette(LightCell& cell) {
    if (cell.step == 0) {
        cell.phase = kIdle;
        return false;
    }
    cell.step = stepDown(cell.step);
    if (cell.step == 0) {
        cell.phase = kFalling;
        return true;
    }
    // The application may have written any step into the cell; only palette
    // steps take a colour.
    if (cell.step % 2 == 1 && cell.step < kStepPaletteSize) {
        setColour(cell, kStepPalette[cell.step]);
    }
    cell.phase = cell.phase == kRising ? kFalling : kRising;
    return true;
}

}  // namespace velmor::lighting
