/*
 * Runs one light along each row, with a countdown per row giving its column. Each frame fades the
 * cells first and strikes afterwards, so a newly struck cell keeps its full level until the next
 * frame.
 */
#include "lighting/effects/row_streaks.h"

#include <cstdint>

#include "lighting/cells.h"
#include "lighting/effects/struck_cells.h"

namespace velmor::lighting::rowStreaks {

namespace {

// A row's light is on the grid while its counter is below 22; each row starts
// ten ticks behind the one above it.
constexpr uint8_t kRowStart[kGridRows] = {21, 31, 41, 51, 61, 71};
constexpr uint8_t kRowRestart = kGridColumns;

uint8_t rowCounters[kGridRows];

void strike(LightCell& cell) {
    if (keyboardConfig.multicolour) {
        strikeForPaletteStepping(cell);
    } else {
        cell.level = 255;
        // The colour needs no setting here, as setUp has already given every cell the mode colour.
        cell.phase = kFalling;
    }
}

void advanceRows() {
    for (int row = 0; row < kGridRows; ++row) {
        const uint8_t counter = --rowCounters[row];
        if (counter < kGridColumns) {
            // With the direction bit clear, counter 21 is column 0 and counter 0 is column 21, so
            // the light runs left to right.
            const int column = directionBit(keyboardConfig) ? counter : kGridColumns - 1 - counter;
            strike(keyboardCell(row, column));
        }
        // Restarting at 22 makes the next tick give 21, so the light re-enters at once and the
        // counter never wraps below 0.
        if (counter == 0) {
            rowCounters[row] = kRowRestart;
        }
    }
}

}  // namespace

void setUp() {
    for (int row = 0; row < kGridRows; ++row) {
        rowCounters[row] = kRowStart[row];
    }
    fillCells(keyboardCells, makeCell(keyboardConfig.multicolour ? kBlack : keyboardConfig.mode, 0, kIdle));
    setUpRippleAdvancePeriod();
    burstAndStreakThrottle = 0;
}

void frameStep() {
    fadeStruckCells(false);
    if (burstAndStreakTickFires()) {
        advanceRows();
    }
}

}  // namespace velmor::lighting::rowStreaks
