/*
 * Keeps the ring offsets for each origin row, and the replacement sets for some edge origins, as
 * constants, and hands them out as views that copy nothing. Both lookups work per stage, so one
 * origin can take its replacement for one ring and the ordinary offsets for the other.
 */
#include "lighting/tables/burst_neighbours.h"

namespace velmor::lighting {

namespace {

// Unused array slots are {0, 0}, which would name the origin itself, so each count must match the
// entries listed.
struct BurstRings {
    GridOffset ring1[6];
    size_t ring1Count;
    GridOffset ring2[12];
    size_t ring2Count;
};

// Offsets that would leave the grid at the top or bottom are already left out: row 0 has four
// first-ring cells, not six. Only columns still need clipping.
constexpr BurstRings kRingsByRow[6] = {
    {{{0, -1}, {0, 1}, {1, -1}, {1, 0}}, 4,
     {{0, -2}, {0, 2}, {1, -2}, {1, 1}, {2, -2}, {2, -1}, {2, 0}}, 7},
    {{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}, 6,
     {{-1, -1}, {-1, 2}, {0, -2}, {0, 2}, {1, -2}, {1, 1}, {2, -1}, {2, 0}, {2, 1}}, 9},
    {{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, 1}}, 6,
     {{-2, 0}, {-2, 1}, {-2, 2}, {-1, -1}, {-1, 2}, {0, -2}, {0, 2}, {1, -1}, {1, 2}, {2, -1}, {2, 0}, {2, 1}}, 12},
    {{{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}, 6,
     {{-2, -1}, {-2, 0}, {-2, 1}, {-1, -2}, {-1, 1}, {0, -2}, {0, 2}, {1, -2}, {1, 1}, {2, -2}, {2, -1}, {2, 0}}, 12},
    {{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}, 6,
     {{-2, -1}, {-2, 0}, {-2, 1}, {-1, -1}, {-1, 2}, {0, -2}, {0, 2}, {1, -2}, {1, 1}}, 9},
    {{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}}, 4,
     {{-2, 0}, {-2, 1}, {-2, 2}, {-1, -1}, {-1, 2}, {0, -2}, {0, 2}}, 7},
};

// An exception can hold more than clipping would leave: for (4, 0) stage 2 the clipped ring has
// five cells, and this table adds (2, 2) as a sixth.
struct EdgeException {
    uint8_t row;
    uint8_t column;
    uint8_t stage;
    GridOffset cells[7];
    size_t count;
};

// Listed as absolute cells in the comments, stored relative to the origin.
constexpr EdgeException kEdgeExceptions[] = {
    // (1, 21) stage 2: (0,20) (1,19) (2,19) (3,19) (3,20) (3,21)
    {1, 21, 2, {{-1, -1}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}}, 6},
    // (2, 21) stage 1: (1,21) (2,20) (3,20) (3,21)
    {2, 21, 1, {{-1, 0}, {0, -1}, {1, -1}, {1, 0}}, 4},
    // (2, 21) stage 2: (0,21) (1,20) (2,19) (3,19) (4,19) (4,20) (4,21)
    {2, 21, 2, {{-2, 0}, {-1, -1}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}}, 7},
    // (3, 0) stage 1: (2,0) (2,1) (3,1) (4,0)
    {3, 0, 1, {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}}, 4},
    // (3, 0) stage 2: (1,0) (1,1) (1,2) (2,2) (3,2) (4,1) (5,0)
    {3, 0, 2, {{-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 1}, {2, 0}}, 7},
    // (3, 21) stage 1: (2,20) (3,20) (4,20) (4,21)
    {3, 21, 1, {{-1, -1}, {0, -1}, {1, -1}, {1, 0}}, 4},
    // (4, 0) stage 2: (2,0) (2,1) (2,2) (3,2) (4,2) (5,1)
    {4, 0, 2, {{-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 1}}, 6},
};

}  // namespace

// The row indexes the table directly, so it must be 0 to 5. Any stage other than 1 selects ring 2.
TableRun<GridOffset> burstRingOffsets(int originRow, int stage) {
    const BurstRings& rings = kRingsByRow[originRow];
    return stage == 1 ? TableRun<GridOffset>{rings.ring1, rings.ring1Count}
                      : TableRun<GridOffset>{rings.ring2, rings.ring2Count};
}

TableRun<GridOffset> burstEdgeException(int originRow, int originColumn, int stage) {
    for (const EdgeException& exception : kEdgeExceptions) {
        if (exception.row == originRow && exception.column == originColumn && exception.stage == stage) {
            return {exception.cells, exception.count};
        }
    }
    // With count 0, begin() equals end(), so a loop over this result runs no times.
    return {nullptr, 0};
}

}  // namespace velmor::lighting
