#include "lighting/effects/side_wave.h"

#include "lighting/cells.h"
#include "lighting/colour_mix.h"
#include "lighting/colour_wheel.h"
#include "lighting/light_state.h"
#include "lighting/ramps.h"
#include "lighting/side_cells.h"
#include "lighting/tables/palettes.h"
#include "lighting/tables/side_models.h"

namespace velmor::lighting::sideWave {

namespace {

constexpr int32_t kWheelIncrement = 9;
constexpr int32_t kParticipates = 1;  // sideLedList value of an LED in the wave

// Visits the animated cells with their list entries in strip order.
template <typename Visit>
void forEachListedCell(Visit visit) {
    int i = 0;
    for (int32_t entry : sideLedList) {
        if (i == kSideCellCount) {
            break;
        }
        visit(sideCells[i], i, entry == kParticipates);
        ++i;
    }
}

// Participating LEDs take the next level of their model's table (mirrored for
// direction 1); the others stay dark in the phase of the cell before them.
// LEDs past the table's end, like those of an unknown model, start dark.
void setUpSingleColour(const SideWaveGroup* group) {
    int j = 0;
    int32_t phase = kRising;
    forEachListedCell([&](LightCell& cell, int i, bool participates) {
        int32_t level = 0;
        if (group == nullptr) {
            phase = kRising;
        } else if (participates) {
            if (j < group->ledCount) {
                const int32_t entry = group->levels[j];
                level = sideConfig.direction == 0 ? entry : sideConfig.direction == 1 ? 255 - entry : 0;
            }
            phase = i < group->threshold ? kFalling : kRising;
            ++j;
        }
        cell = makeCell(blend(sideConfig.mode, sideConfig.background, level), level, phase);
    });
}

// Participating LEDs take their model's colours for directions 0 and 1; every
// other LED, and every LED of an unknown model or another direction, is black.
void setUpMulticolour(const SideWaveGroup* group) {
    const bool coloured = group != nullptr && (sideConfig.direction == 0 || sideConfig.direction == 1);
    int j = 0;
    forEachListedCell([&](LightCell& cell, int, bool participates) {
        LightColor colour = kBlack;
        if (coloured && participates) {
            colour = j < group->ledCount ? group->colours[j] : kBlack;
            ++j;
        }
        cell = makeCell(colour, 255, kRising);
        setSecondColour(cell, sideConfig.background);
    });
}

}  // namespace

void setUp() {
    const SideWaveGroup* group = sideWaveGroupFor(modelName);
    if (sideConfig.multicolour) {
        setUpMulticolour(group);
    } else {
        setUpSingleColour(group);
    }
}

void frameStep() {
    if (sideConfig.multicolour) {
        const bool forward = directionBit(sideConfig);
        forEachAnimatedSideCell([forward](LightCell& cell) { wheelStep(cell, kWheelIncrement, forward); });
    } else {
        forEachAnimatedSideCell(waveStep);
    }
}

}  // namespace velmor::lighting::sideWave
