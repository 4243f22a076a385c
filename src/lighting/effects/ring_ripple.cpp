#include "lighting/effects/ring_ripple.h"

#include <algorithm>
#include <cstdlib>

#include "lighting/cells.h"
#include "lighting/effects/ripple_slots.h"
#include "lighting/ramps.h"
#include "lighting/tables/palettes.h"
#include "lighting/throttle.h"

namespace velmor::lighting::ringRipple {

namespace {

constexpr int32_t kIncrement = 10;
constexpr uint16_t kTick = 11;
constexpr uint16_t kTickThreshold = 42;
constexpr int kRings = 10;
// Rings 0-4 hold their level, the rings behind them fall; rings 7-9 only
// light cells that are dark.
constexpr int32_t kRingFade[kRings] = {255, 255, 255, 255, 255, 255, 205, 155, 105, 55};
constexpr int32_t kRingPhase[kRings] = {kIdle,    kIdle,    kIdle,    kIdle,    kIdle,
                                        kFalling, kFalling, kFalling, kFalling, kFalling};
constexpr int kFirstDarkOnlyRing = 7;
constexpr int kHighestRingColour = 6;

uint16_t throttle = 0;  // zero at load, kept across set-ups

// What a slot paints: its colour and its id (the cell's step).
struct RingPaint {
    LightColor colour;
    int32_t id;
};

// Paints the cells `reach` columns to the left (side -1) or right (side 1)
// of the origin column, for reach first ... last.
void paintReaches(LightCell* rowCells, int originColumn, int side, int first, int last, int rowRadius,
                  const RingPaint& ripple) {
    for (int reach = first; reach <= last; ++reach) {
        LightCell& cell = rowCells[originColumn + side * reach];
        const int ring = rowRadius - reach;
        if (ring >= kFirstDarkOnlyRing && cell.level != 0) {
            continue;
        }
        cell.level = kRingFade[ring];
        cell.phase = kRingPhase[ring];
        cell.step = ripple.id;
        setColour(cell, ripple.colour);
    }
}

}  // namespace

void setUp() {
    fillCells(keyboardCells, makeCell(keyboardConfig.multicolour ? kBlack : keyboardConfig.background, 0, kIdle));
    rippleSlots::emptyAll();
}

void fadeRings() {
    for (LightCell& cell : keyboardCells) {
        if (cell.phase != kIdle && rampStep(cell, kIncrement)) {
            cell.phase = cell.phase == kRising ? kFalling : kIdle;
            cell.step = 0;
        }
    }
}

// Each cell lies at one distance from the origin, so it takes at most one
// ring. In a row whose distance from the origin leaves `rowRadius`, ring d
// lies `rowRadius - d` columns to either side; only columns inside the grid
// are visited.
bool drawRings(int slot) {
    const int originRow = rippleSlots::slots.row[slot];
    const int originColumn = rippleSlots::slots.column[slot];
    const int radius = rippleSlots::slots.radius[slot];
    const int colour = std::min<int>(rippleSlots::slots.colour[slot], kHighestRingColour);
    const RingPaint ripple = {keyboardConfig.multicolour ? kRipplePalette[colour] : keyboardConfig.mode,
                              rippleSlots::slots.id[slot]};
    bool painted = false;
    for (int row = 0; row < kGridRows; ++row) {
        const int rowRadius = radius - std::abs(row - originRow);
        if (rowRadius < 0) {
            continue;
        }
        LightCell* cells = &keyboardCell(row, 0);
        const int nearest = std::max(0, rowRadius - (kRings - 1));
        const int leftmost = std::min(rowRadius, originColumn);
        const int rightmost = std::min(rowRadius, kGridColumns - 1 - originColumn);
        const int firstRight = std::max(nearest, 1);  // reach 0 is the left side's
        paintReaches(cells, originColumn, -1, nearest, leftmost, rowRadius, ripple);
        paintReaches(cells, originColumn, 1, firstRight, rightmost, rowRadius, ripple);
        painted = painted || nearest <= leftmost || firstRight <= rightmost;
    }
    return painted;
}

bool ringTickFires(uint16_t& counter) { return throttleFires(counter, kTick, kTickThreshold); }

// Slots advance from 19 down: a ripple that moves up when the slot above it
// is removed is not advanced again in the same tick.
void frameStep() {
    fadeRings();
    if (!ringTickFires(throttle)) {
        return;
    }
    for (int slot = rippleSlots::kLastSlot; slot >= 0; --slot) {
        if (rippleSlots::inUse(slot)) {
            rippleSlots::advance(slot, drawRings);
        }
    }
}

void press(int32_t row, int32_t column) { rippleSlots::startPressRipple(row, column, true); }

}  // namespace velmor::lighting::ringRipple
