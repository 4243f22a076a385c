/*
 * Plays ring ripples without key presses, using the ring ripple's own fading and drawing. Set-up
 * draws a colour and a position sequence from a fixed seed, so their contents are the same each
 * time. Each ring tick then either advances the ripple in the last slot or, if that slot is free,
 * starts the next one. A start raises the auto-ripple flag and records the ripple, and takeConfig
 * hands over the record and lowers the flag.
 */
#include "lighting/effects/auto_ripple.h"

#include <cstdint>

#include "lighting/effects/ring_ripple.h"
#include "lighting/effects/ripple_slots.h"
#include "lighting/light_state.h"
#include "lighting/ripple_random.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::autoRipple {

namespace {

constexpr uint32_t kSeed = 3;
constexpr int kSequenceLength = 100;
constexpr int kColours = 8;
constexpr int kPositionCodes = 16;  // code 15 names no position and is skipped
constexpr int kWhite = 7;
constexpr int kWhiteShownAs = 6;     // the reader reports white ripples as magenta

struct GridPosition {
    uint8_t row;
    uint8_t column;
};

constexpr GridPosition kPositions[kPositionCodes - 1] = {
    {1, 2}, {5, 2}, {3, 4}, {0, 6}, {1, 7}, {3, 7}, {3, 19}, {3, 13},
    {5, 11}, {0, 16}, {5, 18}, {5, 12}, {2, 17}, {3, 9}, {4, 16},
};

uint8_t colourSequence[kSequenceLength];
uint8_t positionSequence[kSequenceLength];
// Zero at load and kept across set-ups, so a new set-up goes on where the
// last one stopped.
uint8_t colourCursor = 0;
uint8_t positionCursor = 0;
uint16_t throttle = 0;
AutoRippleConfig lastStarted = {};

// Steps the cursor (99 wraps to 0) until the sequence holds at most `highest`.
uint8_t nextAtMost(const uint8_t (&sequence)[kSequenceLength], uint8_t& cursor, int highest) {
    // Steps before reading, so the first start after load uses entry 1 rather than entry 0.
    do {
        cursor = static_cast<uint8_t>((cursor + 1) % kSequenceLength);
    } while (sequence[cursor] > highest);
    return sequence[cursor];
}

void startNext() {
    constexpr int slot = rippleSlots::kLastSlot;
    const uint8_t colour = nextAtMost(colourSequence, colourCursor, kColours - 1);
    // The limit is 16 - 2 = 14, the last index of the 15 positions; a drawn 15 would read past the
    // table.
    const GridPosition position = kPositions[nextAtMost(positionSequence, positionCursor, kPositionCodes - 2)];
    rippleSlots::slots.row[slot] = position.row;
    rippleSlots::slots.column[slot] = position.column;
    rippleSlots::slots.colour[slot] = colour;
    rippleSlots::slots.id[slot] = slot;
    rippleSlots::slots.radius[slot] =
        static_cast<uint8_t>(directionBit(keyboardConfig) ? rippleSlots::farEdgeRadius(position.column) : 0);
    autoRippleFlag = true;
    keyboardCells[0].rippleStart = 1;
    // Only the reported colour is swapped: for white the slot keeps 7, while the record takes
    // palette entry 6.
    const LightColor shown = kRipplePalette[colour == kWhite ? kWhiteShownAs : colour];
    lastStarted = {position.row, position.column, shown.red, shown.green, shown.blue};
}

}  // namespace

void setUp() {
    ringRipple::setUp();
    // Seeding right before the draws keeps earlier use of the generator from shifting the
    // sequences.
    seedRippleRandom(kSeed);
    for (int i = 0; i < kSequenceLength; ++i) {
        // Colour and position take turns on one generator, so swapping these two draws or adding
        // another would change both sequences.
        colourSequence[i] = static_cast<uint8_t>(drawRippleRandom() % kColours);
        positionSequence[i] = static_cast<uint8_t>(drawRippleRandom() % kPositionCodes);
    }
}

void frameStep() {
    ringRipple::fadeRings();
    // With the flag down, the start mark in cell 0 is withdrawn. This comes before the tick so
    // that a ripple started in this same frame keeps its mark.
    if (!autoRippleFlag) {
        for (LightCell& cell : keyboardCells) {
            cell.rippleStart = 0;
        }
    }
    if (!ringRipple::ringTickFires(throttle)) {
        return;
    }
    if (rippleSlots::inUse(rippleSlots::kLastSlot)) {
        rippleSlots::advance(rippleSlots::kLastSlot, ringRipple::drawRings);
    } else {
        // A start only fills the slot; its first ring is drawn on a later tick.
        startNext();
    }
}

AutoRippleConfig takeConfig() {
    autoRippleFlag = false;
    // The record is kept after reading, so a second call returns the same ripple; before the first
    // start it is all zeros.
    return lastStarted;
}

}  // namespace velmor::lighting::autoRipple
