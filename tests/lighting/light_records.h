// Light configurations and grid sizes for lighting tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "velmorSdk.h"

// Found by argument-dependent lookup, so they live beside LightColor.
inline bool operator==(LightColor a, LightColor b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
// Inline lets several sources include this header without duplicate definitions at link time.
inline bool operator!=(LightColor a, LightColor b) { return !(a == b); }
// GoogleTest calls PrintTo to show a value in a failure message, so a mismatch prints the three
// channels and not raw bytes.
inline void PrintTo(LightColor c, std::ostream* os) { *os << "(" << c.red << ", " << c.green << ", " << c.blue << ")"; }

namespace lighting_test {

constexpr int kRows = VELMOR_GRID_ROWS;
constexpr int kColumns = VELMOR_GRID_COLUMNS;
constexpr int kKeyboardCells = VELMOR_GRID_CELLS;
constexpr int kSideCells = VELMOR_SIDE_LED_COUNT;
constexpr int32_t kNoEffectType = 10;  // between the keyboard effects, none of them

// Keyboard effect types.
constexpr int32_t kLedChase = VELMOR_EFFECT_LED_CHASE;
constexpr int32_t kReactiveKey = VELMOR_EFFECT_REACTIVE_KEY;
constexpr int32_t kRowRipple = VELMOR_EFFECT_ROW_RIPPLE;
constexpr int32_t kRingRipple = VELMOR_EFFECT_RING_RIPPLE;
constexpr int32_t kTwinkle = VELMOR_EFFECT_TWINKLE;
constexpr int32_t kReactiveCross = VELMOR_EFFECT_REACTIVE_CROSS;
constexpr int32_t kAutoRipple = VELMOR_EFFECT_AUTO_RIPPLE;
constexpr int32_t kRowStreaks = VELMOR_EFFECT_ROW_STREAKS;
constexpr int32_t kBurstRipple = VELMOR_EFFECT_BURST_RIPPLE;

using KeyboardCells = std::array<LightCell, kKeyboardCells>;
using SideCells = std::array<LightCell, kSideCells>;

// Tests fill this by position, as in {6, mode, background, 0, 1}, so the order of the fields must
// stay as it is. Fields left out at the end take their defaults, which give a single-colour static
// effect on black.
struct Config {
    int32_t type = 0;
    LightColor mode = {0, 0, 0};
    LightColor background = {0, 0, 0};
    int32_t direction = 0;
    int32_t modeType = 0;  // 0 single colour, anything else multicolour
};

inline ColorInfoDataStu record(const Config& config) {
    // Value initialisation zeroes the whole record first, so a field not set below reads as 0 and
    // does not carry stray data into the library.
    ColorInfoDataStu r{};
    r.ledType = config.type;
    r.ledModeR = config.mode.red;
    r.ledModeG = config.mode.green;
    r.ledModeB = config.mode.blue;
    r.ledBgR = config.background.red;
    r.ledBgG = config.background.green;
    r.ledBgB = config.background.blue;
    r.ledDirection = config.direction;
    r.ledModeType = config.modeType;
    return r;
}

}  // namespace lighting_test
