// Keyboard models by their side light strip. The wave groups give each
// participating strip LED its start level, phase and colour; the collision
// groups give the length of the strip segment the two lights run over.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting {

constexpr int kSideWaveMaxLeds = VELMOR_SIDE_LED_COUNT;
constexpr int kDefaultCollisionSegment = 33;

struct SideWaveGroup {
    int ledCount;   // participating strip LEDs; entries past it are unused
    int threshold;  // strip cells below it start falling, the others rising
    uint8_t levels[kSideWaveMaxLeds];
    LightColor colours[kSideWaveMaxLeds];
};

// The wave group whose names include modelName (ASCII case-insensitive,
// groups in table order, first match); null when none does.
const SideWaveGroup* sideWaveGroupFor(const char* modelName);

// Segment length of the collision effect for modelName: its collision group's
// length, or kDefaultCollisionSegment. Never more than kSideWaveMaxLeds.
int sideCollisionSegmentFor(const char* modelName);

// Index of modelName's wave group in table order, -1 when none.
int sideWaveGroupIndex(const char* modelName);

// Every model name the tables know, in table order (for checks of the data).
int sideModelNameCount();
const char* sideModelName(int index);

}  // namespace velmor::lighting
