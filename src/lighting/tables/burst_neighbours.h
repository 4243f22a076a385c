// The hexagonal neighbourhood that burstRipple lights around a pressed key.
// The key rows are staggered, so the rings' offsets depend on the origin row;
// a few origins at the grid's left and right edges light a set of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmor::lighting {

struct GridOffset {
    int8_t row;
    int8_t column;
};

// A constant run of table entries.
template <typename T>
struct TableRun {
    const T* first;
    size_t count;
    const T* begin() const { return first; }
    const T* end() const { return first + count; }
};

constexpr int kBurstRings = 2;  // stages 1 and 2; stage 0 is the origin alone

// Offsets of ring `stage` (1 or 2) around an origin in grid row `originRow`,
// before clipping to the grid.
TableRun<GridOffset> burstRingOffsets(int originRow, int stage);

// The exact cells (as offsets from the origin, already inside the grid) that
// replace the clipped ring at an edge origin; count 0 when the origin has none.
TableRun<GridOffset> burstEdgeException(int originRow, int originColumn, int stage);

}  // namespace velmor::lighting
