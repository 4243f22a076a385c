// The colour wheel: pure hues on the edge of the RGB cube, forward from red
// to yellow, green, cyan, blue, magenta and back to red.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

constexpr int kWheelSegment = 255;
constexpr int kWheelTurn = 6 * kWheelSegment;

// The hue `position` steps of 1 forward from red (taken modulo one turn).
constexpr LightColor wheelColour(int position) {
    const int p = ((position % kWheelTurn) + kWheelTurn) % kWheelTurn;
    const int32_t t = p % kWheelSegment;
    switch (p / kWheelSegment) {
        case 0: return {255, t, 0};
        case 1: return {255 - t, 255, 0};
        case 2: return {0, 255, t};
        case 3: return {0, 255 - t, 255};
        case 4: return {t, 0, 255};
        default: return {255, 0, 255 - t};
    }
}

namespace detail {

// The forward rules, first match wins. Walking backwards is the same walk
// with green and blue swapped.
inline void forwardWheelStep(int32_t& r, int32_t& g, int32_t& b, int32_t d) {
    if (r == 255 && b == 0 && g < 255) {
        g = g + d < 255 ? g + d : 255;
    } else if (g == 255 && b == 0 && r > 0) {
        r = r - d > 0 ? r - d : 0;
    } else if (g == 255 && r == 0 && b < 255) {
        b = b + d < 255 ? b + d : 255;
    } else if (b == 255 && r == 0 && g > 0) {
        g = g - d > 0 ? g - d : 0;
    } else if (b == 255 && g == 0 && r < 255) {
        r = r + d < 255 ? r + d : 255;
    } else if (r == 255 && g == 0 && b > 0) {
        b = b - d > 0 ? b - d : 0;
    }
}

}  // namespace detail

// Moves the colour one step of increment d along the wheel, changing exactly
// one channel (clamped to 0-255). A colour off the wheel's edge stays.
inline void wheelStep(LightCell& cell, int32_t d, bool forward) {
    if (forward) {
        detail::forwardWheelStep(cell.red, cell.green, cell.blue, d);
    } else {
        detail::forwardWheelStep(cell.red, cell.blue, cell.green, d);
    }
}

}  // namespace velmor::lighting
