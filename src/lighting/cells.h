// Building and filling cells. Set-ups build one template cell and copy it into
// a whole buffer; the words a template does not name are zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

inline LightColor colourOf(const LightCell& cell) { return {cell.red, cell.green, cell.blue}; }

inline void setColour(LightCell& cell, LightColor colour) {
    cell.red = colour.red;
    cell.green = colour.green;
    cell.blue = colour.blue;
}

inline void setSecondColour(LightCell& cell, LightColor colour) {
    cell.red2 = colour.red;
    cell.green2 = colour.green;
    cell.blue2 = colour.blue;
}

inline LightCell makeCell(LightColor colour, int32_t level, int32_t phase, int32_t step = 0) {
    LightCell cell{};
    setColour(cell, colour);
    cell.level = level;
    cell.phase = phase;
    cell.step = step;
    return cell;
}

// One step down the palette. The application may have written any step into
// a cell; the lowest one wraps round to the highest rather than overflow.
inline int32_t stepDown(int32_t step) { return static_cast<int32_t>(static_cast<uint32_t>(step) - 1u); }

template <size_t N>
void fillCells(LightCell (&cells)[N], const LightCell& templateCell) {
    for (LightCell& cell : cells) {
        cell = templateCell;
    }
}

}  // namespace velmor::lighting
