// twinkle's fixed scrambled visiting order and the palette index each cell
// starts with. A cell code v names grid row v % 6, column v / 6.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

constexpr int kTwinkleCells = VELMOR_GRID_CELLS;

extern const uint8_t kTwinkleOrder[kTwinkleCells];
extern const uint8_t kTwinkleStartColour[kTwinkleCells];  // indexed by cell code

inline int twinkleCodeRow(int code) { return code % VELMOR_GRID_ROWS; }
inline int twinkleCodeColumn(int code) { return code / VELMOR_GRID_ROWS; }

}  // namespace velmor::lighting
