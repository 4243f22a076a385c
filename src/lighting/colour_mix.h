// Turning a cell into a displayable colour.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

// Each channel (weight * fore + (255 - weight) * back) / 256, truncated toward
// zero. Computed wide so that no cell content can overflow.
constexpr LightColor blend(LightColor fore, LightColor back, int32_t weight) {
    auto channel = [weight](int32_t f, int32_t b) {
        return static_cast<int32_t>((int64_t{weight} * f + (int64_t{255} - weight) * b) / 256);
    };
    return {channel(fore.red, back.red), channel(fore.green, back.green), channel(fore.blue, back.blue)};
}

// The colour of keyboard cell (row, column) mixed against the current
// effect's background; black outside the grid.
LightColor mixKeyboardCell(int32_t row, int32_t column);

// The colour of side cell index (0 to the side cell count - 1) mixed against
// the side background, as an application mixes the side cells.
LightColor mixSideCell(int index);

}  // namespace velmor::lighting
