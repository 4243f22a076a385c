// The ripple slot table shared by rowRipple, ringRipple, burstRipple and
// autoRipple: up to 20 running ripples, filled from slot 19 downward, so the
// slots in use are always freeIndex + 1 ... 19, newest first.
#pragma once

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::lighting::rippleSlots {

constexpr int kSlotCount = 20;
constexpr int kLastSlot = kSlotCount - 1;
constexpr uint8_t kEmpty = 255;

struct RippleSlotTable {
    uint8_t row[kSlotCount];
    uint8_t column[kSlotCount];  // kEmpty marks a free slot
    uint8_t radius[kSlotCount];  // radius, or stage of a burst
    uint8_t colour[kSlotCount];  // index into kRipplePalette
    uint8_t id[kSlotCount];      // the slot the ripple started in
    uint8_t freeIndex;
};

extern RippleSlotTable slots;

// Rows, columns and radii emptied, free index 19; colours and ids stay.
void emptyAll();

inline bool inUse(int slot) { return slots.column[slot] != kEmpty; }

// The radius an inward ripple from `column` starts at: the farther edge.
int farEdgeRadius(int column);

// A press: when a slot is free, draws the ripple colour (it becomes the
// current ripple colour index) and fills the free slot. Inward-capable
// ripples start at the far edge when bit 0 of the keyboard direction is set.
void startPressRipple(int32_t row, int32_t column, bool canRunInward);

// The palette colour of the current ripple colour index; black when none.
LightColor currentRippleColour();

// Slots 0 ... slot - 1 move up one place; slot 0 becomes free.
void remove(int slot);

// Draws the ripple in `slot` at its radius; true when it painted anything.
using DrawRipple = bool (*)(int slot);

// One advance of a slot in use: inward ripples (bit 0 of the direction set)
// draw down to radius 0 and then leave; outward ones grow until a drawing
// paints nothing.
void advance(int slot, DrawRipple draw);

// Advances every slot in use, from slot 0 up to slot 19.
void advanceUpward(DrawRipple draw);

}  // namespace velmor::lighting::rippleSlots
