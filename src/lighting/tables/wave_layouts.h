// Start points of the wave effects for each board layout. A layout is chosen
// by the keyboard's key count; its tables cover the whole 6 x 22 grid (cells
// where the board has no key hold values too).
#pragma once

#include <cstdint>

#include "lighting/light_state.h"
#include "velmorSdk.h"

namespace velmor::lighting {

struct WaveLayout {
    // gradientWave: A across the board (directions 0, 1), B row by row
    // (2, 3), C outward from the middle columns (4, 5).
    LightColor startColoursA[kKeyboardCellCount];
    LightColor startColoursB[kGridRows];
    LightColor startColoursC[kKeyboardCellCount];
    uint8_t startLevelsA[kKeyboardCellCount];
    uint8_t startLevelsB[kGridRows];
    uint8_t startLevelsC[kKeyboardCellCount];
    uint8_t rowMasksC[kGridColumns];  // bit r: row r starts rising
    // patternWave.
    LightColor patternColours[kKeyboardCellCount];
    uint8_t patternLevels[kKeyboardCellCount];
    uint8_t patternMasks[kGridColumns];  // bit r: row r starts falling
};

const WaveLayout& waveLayoutFor(int32_t keyCount);

}  // namespace velmor::lighting
