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
inline bool operator!=(LightColor a, LightColor b) { return !(a == b); }
inline void PrintTo(LightColor c, std::ostream* os) { *os << "(" << c.red << ", " << c.green << ", " << c.blue << ")"; }

namespace lighting_test {

constexpr int kRows = 6;
constexpr int kColumns = 22;
constexpr int kKeyboardCells = kRows * kColumns;
constexpr int kSideCells = 60;
constexpr int32_t kNoEffectType = 10;

// Keyboard effect types.
constexpr int32_t kLedChase = 5;
constexpr int32_t kReactiveKey = 6;
constexpr int32_t kRowRipple = 7;
constexpr int32_t kRingRipple = 8;
constexpr int32_t kTwinkle = 9;
constexpr int32_t kReactiveCross = 11;
constexpr int32_t kAutoRipple = 14;
constexpr int32_t kRowStreaks = 15;
constexpr int32_t kBurstRipple = 16;

using KeyboardCells = std::array<LightCell, kKeyboardCells>;
using SideCells = std::array<LightCell, kSideCells>;

struct Config {
    int32_t type = 0;
    LightColor mode = {0, 0, 0};
    LightColor background = {0, 0, 0};
    int32_t direction = 0;
    int32_t modeType = 0;  // 0 single colour, anything else multicolour
};

inline ColorInfoDataStu record(const Config& config) {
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
