#include "lighting/effects/side_collision.h"

#include <cstdint>
#include <cstring>

#include "lighting/cells.h"
#include "lighting/ramps.h"
#include "lighting/side_cells.h"
#include "lighting/tables/side_models.h"
#include "lighting/throttle.h"
#include "lighting/two_colour_palette.h"

namespace velmor::lighting::sideCollision {

namespace {

constexpr LightColor kCollisionPalette[8] = {
    {255, 0, 255}, {127, 0, 255}, {0, 127, 255}, {0, 255, 191},
    {0, 255, 63},  {255, 255, 0}, {255, 127, 0}, {255, 63, 0},
};
constexpr int32_t kStrikeStep = 7;
constexpr uint8_t kPauseTicks = 7;

struct Timing {
    uint8_t rampIncrement;
    uint8_t tickPeriod;  // a tick comes when the counter exceeds it
};
constexpr Timing kSingleColourTiming = {7, 40};
constexpr Timing kMulticolourTiming = {35, 255};

struct Progress {
    uint8_t position;
    uint8_t tickCount;
    bool inward;
};

Progress progress = {};
Timing timing = kSingleColourTiming;
uint16_t tickCounter = 0;  // zero at load, kept across set-ups
SideCollisionConfig published = {};

// The segment follows the keyboard's model name, which a keyboard Set may
// change between any two frames; the lookup is repeated only when it does.
struct SegmentCache {
    char modelName[kModelNameSize];
    int segment;
    bool valid;
};
SegmentCache segmentCache = {};

int currentSegment() {
    if (!segmentCache.valid || std::strcmp(segmentCache.modelName, modelName) != 0) {
        std::memcpy(segmentCache.modelName, modelName, sizeof segmentCache.modelName);
        segmentCache.segment = sideCollisionSegmentFor(modelName);
        segmentCache.valid = true;
    }
    return segmentCache.segment;
}

void strike(LightCell& cell) {
    if (sideConfig.multicolour) {
        setColour(cell, kCollisionPalette[kStrikeStep]);
        cell.phase = kRising;
        cell.step = kStrikeStep;
    } else {
        setColour(cell, sideConfig.mode);
        cell.phase = kFalling;
    }
    cell.level = 255;
}

// The two lights at `position` from either end of the segment; false once
// they have run past it.
bool strikePair(int position, int segment) {
    if (position > segment - 1) {
        return false;
    }
    strike(sideCells[position]);
    strike(sideCells[segment - 1 - position]);
    return true;
}

void fade(LightCell& cell) {
    if (!rampStep(cell, timing.rampIncrement)) {
        return;
    }
    if (sideConfig.multicolour) {
        stepThroughTwoColourPalette(cell, kCollisionPalette, sideConfig.background);
    } else {
        cell.phase = cell.phase == kRising ? kFalling : kIdle;
    }
}

// The lights run the segment (one pair per tick), pause, then turn round.
void tick(int segment) {
    Progress& p = progress;
    if (p.tickCount < segment) {
        ++p.tickCount;
        const bool struck = strikePair(p.position, segment);
        if (!p.inward && struck) {
            ++p.position;
        } else if (p.inward && p.position != 0) {
            --p.position;
        }
    } else if (p.tickCount < segment + kPauseTicks) {
        ++p.tickCount;
    } else {
        p.inward = !p.inward;
        p.tickCount = 0;
        p.position = static_cast<uint8_t>(p.inward ? segment - 1 : 0);
    }
}

}  // namespace

void setUp() {
    progress = {};
    published = {};
    timing = sideConfig.multicolour ? kMulticolourTiming : kSingleColourTiming;
    LightCell dark = makeCell(sideConfig.multicolour ? sideConfig.background : sideConfig.mode, 0, kIdle);
    if (sideConfig.multicolour) {
        setSecondColour(dark, sideConfig.background);
    }
    fillCells(sideCells, dark);
}

void frameStep() {
    forEachAnimatedSideCell(fade);
    const int segment = currentSegment();
    if (throttleFires(tickCounter, timing.rampIncrement, timing.tickPeriod + 1)) {
        tick(segment);
    }
    published = {static_cast<uint8_t>(tickCounter & 0xFF), progress.tickCount, progress.position,
                 static_cast<uint8_t>(progress.inward ? 1 : 0), timing.rampIncrement};
}

SideCollisionConfig config() { return published; }

}  // namespace velmor::lighting::sideCollision
