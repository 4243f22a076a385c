#include "lighting/effects/ring_ripple.h"

#include <algorithm>
#include <cstdint>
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

// A set of columns of one grid row: bit c stands for column c.
using ColumnMask = uint32_t;
constexpr ColumnMask kWholeRow = (ColumnMask{1} << kGridColumns) - 1;

// Calls visit(column) for each column of the set, from left to right.
template <typename Visit>
void forEachColumn(ColumnMask columns, Visit visit) {
    while (columns != 0) {
        visit(__builtin_ctz(columns));
        columns &= columns - 1;
    }
}

// One drawing of an advance tick: a slot's rings at the radius it had then.
struct RingDrawing {
    int row;
    int column;
    int radius;
    LightColor colour;
    int32_t id;  // becomes the painted cells' step
};

// The drawings of the tick in progress, in the order the slots advanced. The
// cells are painted once every slot has moved: what a drawing paints depends
// on the cells, but whether it paints anything depends only on where its
// rings lie.
RingDrawing pending[rippleSlots::kSlotCount];
int pendingCount = 0;

// The columns that a drawing's rings cover in one row, by the origin column
// and the row radius (the radius less the row's distance from the origin
// row): ring d lies `rowRadius - d` columns to either side of the origin.
// From row radius kRowRadii - 1 on no ring reaches a column of the grid.
constexpr int kRowRadii = kGridColumns + kRings;

struct RingColumnTable {
    ColumnMask front[kGridColumns][kRowRadii];  // rings 0 ... kFirstDarkOnlyRing - 1
    ColumnMask trail[kGridColumns][kRowRadii];  // the dark-only rings
};

constexpr ColumnMask reachColumns(int column, int rowRadius, int firstRing, int lastRing) {
    ColumnMask columns = 0;
    for (int ring = firstRing; ring <= lastRing && ring <= rowRadius; ++ring) {
        const int reach = rowRadius - ring;
        for (const int target : {column - reach, column + reach}) {
            if (target >= 0 && target < kGridColumns) {
                columns |= ColumnMask{1} << target;
            }
        }
    }
    return columns;
}

constexpr RingColumnTable makeRingColumnTable() {
    RingColumnTable table = {};
    for (int column = 0; column < kGridColumns; ++column) {
        for (int rowRadius = 0; rowRadius < kRowRadii; ++rowRadius) {
            table.front[column][rowRadius] = reachColumns(column, rowRadius, 0, kFirstDarkOnlyRing - 1);
            table.trail[column][rowRadius] = reachColumns(column, rowRadius, kFirstDarkOnlyRing, kRings - 1);
        }
    }
    return table;
}

constexpr RingColumnTable kRingColumns = makeRingColumnTable();

void paintCell(LightCell& cell, const RingDrawing& drawing, int ring) {
    cell.level = kRingFade[ring];
    cell.phase = kRingPhase[ring];
    cell.step = drawing.id;
    setColour(cell, drawing.colour);
}

// Paints the cells of `row` that the rings of `drawing` in `columnsOf` (front
// or trail) cover and `taken` leaves open, where `paints` allows, and takes
// them. Ring d lies `rowRadius - d` columns to either side of the origin.
template <typename Paints>
void paintOpenCells(const RingDrawing& drawing, int row, const ColumnMask (&columnsOf)[kGridColumns][kRowRadii],
                    ColumnMask& taken, Paints paints) {
    const int rowRadius = drawing.radius - std::abs(row - drawing.row);
    const ColumnMask open = columnsOf[drawing.column][std::min<unsigned>(rowRadius, kRowRadii - 1)] & ~taken;
    taken |= open;
    forEachColumn(open, [&](int column) {
        LightCell& cell = keyboardCell(row, column);
        if (paints(cell)) {
            paintCell(cell, drawing, rowRadius - std::abs(column - drawing.column));
        }
    });
}

// Rings 0-6 overwrite whatever a cell holds, so of the drawings that reach a
// cell only the last counts: the latest drawing paints first and each cell
// once. Rings 7-9 light only cells that are dark, and a lit cell is dark no
// more: of the drawings that reach a cell no ring 0-6 reached, the first
// decides, if the cell is dark. A row whose cells are all taken is done.
void paintPending() {
    for (int row = 0; row < kGridRows; ++row) {
        ColumnMask taken = 0;
        for (int i = pendingCount - 1; i >= 0 && taken != kWholeRow; --i) {
            paintOpenCells(pending[i], row, kRingColumns.front, taken, [](const LightCell&) { return true; });
        }
        for (int i = 0; i < pendingCount && taken != kWholeRow; ++i) {
            paintOpenCells(pending[i], row, kRingColumns.trail, taken,
                           [](const LightCell& cell) { return cell.level == 0; });
        }
    }
    pendingCount = 0;
}

// Queues the slot's drawing; true when some ring lies in the grid, that is
// when the innermost ring is no farther out than the farthest cell.
bool queueRings(int slot) {
    const int colour = std::min<int>(rippleSlots::slots.colour[slot], kHighestRingColour);
    const RingDrawing drawing = {rippleSlots::slots.row[slot], rippleSlots::slots.column[slot],
                                 rippleSlots::slots.radius[slot],
                                 keyboardConfig.multicolour ? kRipplePalette[colour] : keyboardConfig.mode,
                                 rippleSlots::slots.id[slot]};
    pending[pendingCount++] = drawing;
    const int farthestCell = std::max(drawing.row, kGridRows - 1 - drawing.row) +
                             std::max(drawing.column, kGridColumns - 1 - drawing.column);
    return drawing.radius - (kRings - 1) <= farthestCell;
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

bool drawRings(int slot) {
    const bool painted = queueRings(slot);
    paintPending();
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
            rippleSlots::advance(slot, queueRings);
        }
    }
    paintPending();
}

void press(int32_t row, int32_t column) { rippleSlots::startPressRipple(row, column, true); }

}  // namespace velmor::lighting::ringRipple
