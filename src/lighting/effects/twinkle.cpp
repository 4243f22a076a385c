/*
 * Ramps every active keyboard cell up and down and starts a new flash on every second frame. A
 * cell's step holds its palette place between flashes, while orderPosition walks the scrambled
 * order and wraps at its end.
 */
#include "lighting/effects/twinkle.h"

#include "lighting/cells.h"
#include "lighting/ramps.h"
#include "lighting/tables/palettes.h"
#include "lighting/tables/twinkle_order.h"

namespace velmor::lighting::twinkle {

namespace {

constexpr int32_t kIncrement = 4;
constexpr int32_t kFramesPerFlash = 2;
constexpr int32_t kLastColour = 7;

int32_t orderPosition = 0;
int32_t frameDivider = 0;

LightCell& cellOfCode(int code) { return keyboardCell(twinkleCodeRow(code), twinkleCodeColumn(code)); }

// A step off the palette (a cell the application rewrote) shows black.
LightColor paletteColour(int32_t step) {
    return step >= 0 && step <= kLastColour ? kRipplePalette[step] : kBlack;
}

void trigger(LightCell& cell) {
    cell.phase = kRising;
    if (keyboardConfig.multicolour) {
        // Steps down before the flash shows, so a cell set up with step 0 first flashes in colour
        // 7.
        cell.step = cell.step == 0 ? kLastColour : stepDown(cell.step);
        cell.level = 0;
    } else {
        cell.level = 1;
    }
}

}  // namespace

void setUp() {
    fillCells(keyboardCells, makeCell(keyboardConfig.background, 0, kIdle));
    for (int code = 0; code < kTwinkleCells; ++code) {
        cellOfCode(code).step = kTwinkleStartColour[code];
    }
    orderPosition = 0;
    frameDivider = 0;
}

void frameStep() {
    for (LightCell& cell : keyboardCells) {
        // From level 0, 63 steps of 4 reach 252 and the 64th ends the rise at 255; the fall takes
        // 64 more.
        if (cell.phase != kIdle && rampStep(cell, kIncrement)) {
            cell.phase = cell.phase == kRising ? kFalling : kIdle;
        }
        setColour(cell, keyboardConfig.multicolour ? paletteColour(cell.step) : keyboardConfig.mode);
    }
    if (++frameDivider < kFramesPerFlash) {
        return;
    }
    frameDivider = 0;
    // Advances before use, so the first flash takes entry 1 and entry 0 waits for the wrap.
    orderPosition = (orderPosition + 1) % kTwinkleCells;
    trigger(cellOfCode(kTwinkleOrder[orderPosition]));
}

}  // namespace velmor::lighting::twinkle
