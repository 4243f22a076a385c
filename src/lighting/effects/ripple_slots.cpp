/*
 * Keeps the running ripples in one table and moves them on, while the effects supply the drawing
 * as a callback. A press fills the slot at freeIndex; each advance then draws the ripple and
 * either changes its radius or removes it. The direction is read at every advance, not stored with
 * the ripple.
 */
#include "lighting/effects/ripple_slots.h"

#include <algorithm>
#include <iterator>

#include "lighting/light_state.h"
#include "lighting/ripple_random.h"
#include "lighting/tables/palettes.h"

namespace velmor::lighting::rippleSlots {

namespace {
constexpr int kPressColours = 7;  // white (index 7) is never drawn for a press
}  // namespace

RippleSlotTable slots = {};

void emptyAll() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        slots.row[slot] = kEmpty;
        slots.column[slot] = kEmpty;
        slots.radius[slot] = 0;
    }
    slots.freeIndex = kLastSlot;
}

// With 22 columns, column 5 gives max(5, 16) = 16, the smallest radius that reaches both edges.
int farEdgeRadius(int column) { return std::max(column, kGridColumns - 1 - column); }

void startPressRipple(int32_t row, int32_t column, bool canRunInward) {
    const int slot = slots.freeIndex;
    // Index 0 can mean a free or a filled slot 0, since freeIndex is not lowered past 0, so the
    // column has to tell. If it is filled, the press is dropped before a random number is drawn.
    if (slot == 0 && inUse(0)) {
        return;
    }
    rippleColourIndex = drawRippleRandom() % kPressColours;
    slots.row[slot] = static_cast<uint8_t>(row);
    slots.column[slot] = static_cast<uint8_t>(column);
    slots.colour[slot] = static_cast<uint8_t>(rippleColourIndex);
    slots.id[slot] = static_cast<uint8_t>(slot);
    slots.radius[slot] =
        static_cast<uint8_t>(canRunInward && directionBit(keyboardConfig) ? farEdgeRadius(column) : 0);
    if (slot != 0) {
        slots.freeIndex = static_cast<uint8_t>(slot - 1);
    }
}

LightColor currentRippleColour() {
    const bool known = rippleColourIndex >= 0 && rippleColourIndex < static_cast<int32_t>(std::size(kRipplePalette));
    return known ? kRipplePalette[rippleColourIndex] : kBlack;
}

void remove(int slot) {
    // Copying from the top down reads each slot before it is overwritten. The id moves with its
    // ripple, so it may differ from the slot number.
    for (int j = slot; j > 0; --j) {
        slots.row[j] = slots.row[j - 1];
        slots.column[j] = slots.column[j - 1];
        slots.radius[j] = slots.radius[j - 1];
        slots.colour[j] = slots.colour[j - 1];
        slots.id[j] = slots.id[j - 1];
    }
    slots.row[0] = kEmpty;
    slots.column[0] = kEmpty;
    slots.freeIndex = static_cast<uint8_t>(std::min(slots.freeIndex + 1, kLastSlot));
}

void advance(int slot, DrawRipple draw) {
    if (directionBit(keyboardConfig)) {
        draw(slot);
        // Testing before the decrement draws radius 0 as well and keeps the unsigned radius from
        // wrapping to 255; a start at 3 gives four drawings.
        if (slots.radius[slot] == 0) {
            remove(slot);
        } else {
            --slots.radius[slot];
        }
    } else if (draw(slot)) {
        ++slots.radius[slot];
    } else {
        remove(slot);
    }
}

void advanceUpward(DrawRipple draw) {
    // A removal shifts up only ripples from lower slots, which have had their turn, so none is
    // skipped or advanced twice.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (inUse(slot)) {
            advance(slot, draw);
        }
    }
}

}  // namespace velmor::lighting::rippleSlots
