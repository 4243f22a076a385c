// What rowRipple, burstRipple and rowStreaks share: struck cells that fade
// (or, in multicolour mode, pulse through the step palette), the advance
// period of their set-ups, and the throttle of burstRipple and rowStreaks.
#pragma once

#include <cstdint>

#include "lighting/cells.h"
#include "lighting/light_state.h"
#include "lighting/palette.h"
#include "lighting/ramps.h"
#include "lighting/tables/palettes.h"
#include "lighting/throttle.h"

namespace velmor::lighting {

inline uint16_t rippleAdvancePeriod = 0;
inline uint16_t burstAndStreakThrottle = 0;  // only rowStreaks' set-up restarts it

// 40 in single-colour mode, 255 in multicolour mode.
inline void setUpRippleAdvancePeriod() { rippleAdvancePeriod = keyboardConfig.multicolour ? 255 : 40; }

// The ramp of a struck cell: increment 7 in single-colour mode, 40 in
// multicolour mode.
inline const LevelRamp& struckRamp() {
    static constexpr LevelRamp kSingleColour(7);
    static constexpr LevelRamp kMulticolour(40);
    return keyboardConfig.multicolour ? kMulticolour : kSingleColour;
}

// burstRipple's and rowStreaks' tick: true when they advance.
inline bool burstAndStreakTickFires() {
    return throttleFires(burstAndStreakThrottle, keyboardConfig.multicolour ? 45 : 7, rippleAdvancePeriod);
}

// A multicolour strike: the strike colour, dark, rising, at the top of the
// step palette.
inline void strikeForPaletteStepping(LightCell& cell) {
    setColour(cell, kStrikeColour);
    cell.level = 0;
    cell.phase = kRising;
    cell.step = kStrikeStep;
}

// One frame of every keyboard cell struck for palette stepping: multicolour,
// a cell steps through the palette at each ramp's end; single colour, it goes
// idle, or, when `risesThenFalls`, turns from rising to falling first.
inline void fadeStruckCells(bool risesThenFalls) {
    const LevelRamp& ramp = struckRamp();
    const bool multicolour = keyboardConfig.multicolour;
    for (int row = 0; row < kGridRows; ++row) {
        rampKeyboardRow(row, ramp, [multicolour, risesThenFalls](LightCell& cell) {
            if (multicolour) {
                stepThroughPalette(cell);
            } else {
                cell.phase = risesThenFalls && cell.phase == kRising ? kFalling : kIdle;
            }
        });
    }
}

}  // namespace velmor::lighting
