// twinkle's fixed scrambled visiting order and the palette index each cell
// starts with. A cell code v names grid row v % 6, column v / 6.
#pragma once

#include <cstdint>

namespace velmor::lighting {

constexpr int kTwinkleCells = 132;

extern const uint8_t kTwinkleOrder[kTwinkleCells];
extern const uint8_t kTwinkleStartColour[kTwinkleCells];  // indexed by cell code

inline int twinkleCodeRow(int code) { return code % 6; }
inline int twinkleCodeColumn(int code) { return code / 6; }

}  // namespace velmor::lighting
