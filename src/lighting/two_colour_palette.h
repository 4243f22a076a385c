// The palette stepping of the effects that keep a second colour: at a ramp's
// end the step counts down, odd steps take the palette colour as the cell's
// colour and even steps as its second colour, and the cell turns round; on
// reaching step 0 it falls out with `restColour` as its second colour. A step
// past the palette (a cell the application rewrote) changes no colour.
#pragma once

#include <cstddef>

#include "lighting/cells.h"
#include "lighting/light_state.h"

namespace velmor::lighting {

template <size_t N>
void stepThroughTwoColourPalette(LightCell& cell, const LightColor (&palette)[N], LightColor restColour) {
    if (cell.step == 0) {
        cell.phase = kIdle;
        return;
    }
    cell.step = stepDown(cell.step);
    if (cell.step == 0) {
        setSecondColour(cell, restColour);
        cell.phase = kFalling;
        return;
    }
    if (cell.step > 0 && static_cast<size_t>(cell.step) < N) {
        if (cell.step % 2 == 1) {
            setColour(cell, palette[cell.step]);
        } else {
            setSecondColour(cell, palette[cell.step]);
        }
    }
    cell.phase = cell.phase == kRising ? kFalling : kRising;
}

}  // namespace velmor::lighting
