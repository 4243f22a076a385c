// Built-in colour tables shared by several effects.
#pragma once

#include "velmorSdk.h"

namespace velmor::lighting {

// Indexed by a cell's step (0-9) in the palette-stepping effects.
constexpr int32_t kStepPaletteSize = 10;
inline constexpr LightColor kStepPalette[kStepPaletteSize] = {
    {255, 0, 255}, {191, 0, 255}, {150, 0, 255}, {127, 0, 255}, {0, 127, 255},
    {0, 255, 191}, {0, 255, 63},  {127, 255, 0}, {255, 255, 0}, {255, 127, 0},
};

// The colour a multicolour palette-stepping effect strikes a cell with.
inline constexpr LightColor kStrikeColour = kStepPalette[9];
constexpr int32_t kStrikeStep = 9;

inline constexpr LightColor kRipplePalette[8] = {
    {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 255, 255},
};

// The hues of the colour wheel in forward order, then white.
inline constexpr LightColor kHuesAndWhite[7] = {
    {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 255, 255},
};

// One colour per row of the meter bars, from the bar's foot up.
inline constexpr LightColor kKeyMeterPalette[6] = {
    {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0},
};
inline constexpr LightColor kSensingMeterPalette[6] = {
    {0, 255, 0}, {0, 255, 0}, {255, 255, 0}, {255, 255, 0}, {255, 0, 0}, {255, 0, 0},
};

inline constexpr LightColor kBlack = {0, 0, 0};
inline constexpr LightColor kRed = {255, 0, 0};

}  // namespace velmor::lighting
