#include "lighting/colour_mix.h"

#include "frame/status.h"
#include "lighting/cells.h"
#include "lighting/effect_registry.h"
#include "lighting/light_state.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting {

namespace {

// The palette-stepping effects blend a cell on an odd step against the even
// palette colour after it, and one on an even step against its own; struck
// (9) and finished (0) cells, and steps off the palette, take the background.
LightColor backgroundOf(const LightCell& cell) {
    const KeyboardEffect* effect = currentKeyboardEffect();
    if (keyboardConfig.multicolour && effect != nullptr && effect->mixesAgainstStepPalette) {
        if (cell.step >= 1 && cell.step < kStrikeStep) {
            return kStepPalette[cell.step + cell.step % 2];
        }
    }
    return keyboardConfig.background;
}

}  // namespace

LightColor mixKeyboardCell(int32_t row, int32_t column) {
    if (!frame::validArguments(insideGrid(row, column))) {
        return kBlack;
    }
    const LightCell& cell = keyboardCell(row, column);
    return blend(colourOf(cell), backgroundOf(cell), cell.level);
}

LightColor mixSideCell(int index) {
    const LightCell& cell = sideCells[index];
    return blend(colourOf(cell), sideConfig.background, cell.level);
}

}  // namespace velmor::lighting
