/*
 * Checks the slot table that holds running ripples, looking at it directly while presses, frames
 * and set-ups go through the public calls. New ripples take slots from index 19 down to 0, so a
 * higher index means an older ripple, and freeIndex names the place for the next one. Finished
 * ripples and new set-ups give slots back.
 */
#include <gtest/gtest.h>

#include "lighting/effects/ripple_slots.h"
#include "lighting/frame_runner.h"
#include "lighting/ripple_random.h"
#include "lighting/cell_watch.h"

namespace velmor::lighting {
namespace {

using lighting_test::Config;
using lighting_test::kAutoRipple;
using lighting_test::kBurstRipple;
using lighting_test::kRowRipple;
using lighting_test::setKeyboard;
using rippleSlots::kEmpty;
using rippleSlots::slots;

class RippleSlots : public lighting_test::LightingTest {};

bool tableEmpty() {
    for (int slot = 0; slot < rippleSlots::kSlotCount; ++slot) {
        if (rippleSlots::inUse(slot)) {
            return false;
        }
    }
    // Free slots alone are not enough: with freeIndex elsewhere the next ripple would not start at
    // the last slot.
    return slots.freeIndex == rippleSlots::kLastSlot;
}

// A press on a full table is taken but draws no number: the generator goes
// on where it was.
TEST_F(RippleSlots, TwentyPressesFillTheTableAndTheNextDrawsNothing) {
    setKeyboard({kBurstRipple});
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(CVelmorHid_keyClickedSendXY(i % 6, i), 0);
        EXPECT_EQ(slots.id[19 - i], 19 - i);
        EXPECT_EQ(slots.row[19 - i], i % 6);
    }
    // freeIndex is 0 after 19 presses as well as after 20, so only inUse(0) shows that the table
    // is full.
    EXPECT_EQ(slots.freeIndex, 0);
    EXPECT_TRUE(rippleSlots::inUse(0));
    seedRippleRandom(42);
    const int32_t firstOf42 = drawRippleRandom();
    seedRippleRandom(42);
    ASSERT_EQ(CVelmorHid_keyClickedSendXY(5, 21), 0);
    EXPECT_EQ(drawRippleRandom(), firstOf42);
    // The twentieth press, at column 19, still holds slot 0; the extra press at column 21 has not
    // replaced it.
    EXPECT_EQ(slots.column[0], 19);
}

// Removing a slot moves the newer ripples up one place and frees the oldest
// free position.
TEST_F(RippleSlots, RemovalMovesNewerRipplesUp) {
    setKeyboard({kBurstRipple});
    for (int column : {1, 2, 3}) {
        CVelmorHid_keyClickedSendXY(0, column);
    }
    ASSERT_EQ(slots.freeIndex, 16);
    // Columns 1, 2 and 3 sit in slots 19, 18 and 17. Removing 18 moves column 3 there with its id
    // 17, so an id need not equal its slot index.
    rippleSlots::remove(18);
    EXPECT_EQ(slots.column[19], 1);
    EXPECT_EQ(slots.column[18], 3);
    EXPECT_EQ(slots.id[18], 17);
    EXPECT_FALSE(rippleSlots::inUse(17));
    EXPECT_EQ(slots.freeIndex, 17);
}

TEST_F(RippleSlots, FinishedRowRipplesFreeTheirSlots) {
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        setKeyboard({kRowRipple, {}, {}, direction});
        CVelmorHid_keyClickedSendXY(2, 5);
        CVelmorHid_keyClickedSendXY(4, 20);
        lighting_test::runKeyboardFrames(40 * 30);
        EXPECT_TRUE(tableEmpty());
    }
}

TEST_F(RippleSlots, SetUpsEmptyTheTable) {
    setKeyboard({kRowRipple});
    CVelmorHid_keyClickedSendXY(2, 5);
    setKeyboard({kRowRipple});
    EXPECT_TRUE(tableEmpty());
}

// A white automatic ripple keeps colour index 7 in its slot and is reported
// as magenta.
TEST_F(RippleSlots, AutomaticWhiteRipplesAreReportedAsMagenta) {
    setKeyboard({kAutoRipple, {}, {}, 0, 1});
    bool sawWhite = false;
    for (int frame = 0; frame < 40000 && !sawWhite; ++frame) {
        const lighting_test::KeyboardCells cells = lighting_test::runKeyboardFrame();
        // Only a frame that starts a ripple is compared, when slot 19 and the reported
        // configuration describe the same one.
        if (cells[0].rippleStart != 1) {
            continue;
        }
        const AutoRippleConfig config = CVelmorHid_GetCurrentAutoRippleLightConfig();
        EXPECT_EQ(slots.row[19], config.row);
        EXPECT_EQ(slots.column[19], config.column);
        if (slots.colour[19] == 7) {
            sawWhite = true;
            EXPECT_EQ(config.red, 255);
            EXPECT_EQ(config.green, 0);
            EXPECT_EQ(config.blue, 255);
        }
    }
    EXPECT_TRUE(sawWhite);
}

}  // namespace
}  // namespace velmor::lighting
