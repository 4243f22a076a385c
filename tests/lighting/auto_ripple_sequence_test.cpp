// The automatic ripples follow their seeded sequences: colour and position
// drawn in turn, position code 15 skipped, the cursors moved before use and
// kept across set-ups. The cursors are those of a freshly loaded library, so
// this is the only test of its executable.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lighting/effects/ripple_slots.h"
#include "lighting/ripple_random.h"
#include "lighting/cell_watch.h"

namespace lighting_test {
namespace {

namespace lighting = velmor::lighting;

struct Ripple {
    int row;
    int column;
    int colour;
};

// The ripples that sequences seeded with 3 give, starting from cursors at 0.
std::vector<Ripple> expectedRipples(int count) {
    constexpr int kLength = 100;
    const GridCell positions[15] = {{1, 2}, {5, 2},  {3, 4},   {0, 6},  {1, 7},  {3, 7},  {3, 19}, {3, 13},
                                    {5, 11}, {0, 16}, {5, 18}, {5, 12}, {2, 17}, {3, 9}, {4, 16}};
    int colours[kLength];
    int codes[kLength];
    lighting::seedRippleRandom(3);
    for (int i = 0; i < kLength; ++i) {
        colours[i] = lighting::drawRippleRandom() % 8;
        codes[i] = lighting::drawRippleRandom() % 16;
    }
    std::vector<Ripple> ripples;
    int colourCursor = 0;
    int positionCursor = 0;
    while (static_cast<int>(ripples.size()) < count) {
        colourCursor = (colourCursor + 1) % kLength;
        do {
            positionCursor = (positionCursor + 1) % kLength;
        } while (codes[positionCursor] == 15);
        const GridCell position = positions[codes[positionCursor]];
        ripples.push_back({position.first, position.second, colours[colourCursor]});
    }
    return ripples;
}

// Runs frames to the next start; the slot's ripple and the record's colour.
bool nextStart(Ripple& slot, LightColor& reported) {
    for (int frame = 0; frame < 400; ++frame) {
        if (runKeyboardFrame()[0].rippleStart == 1) {
            const AutoRippleConfig config = CVelmorHid_GetCurrentAutoRippleLightConfig();
            const int last = lighting::rippleSlots::kLastSlot;
            slot = {lighting::rippleSlots::slots.row[last], lighting::rippleSlots::slots.column[last],
                    lighting::rippleSlots::slots.colour[last]};
            EXPECT_EQ(config.row, slot.row);
            EXPECT_EQ(config.column, slot.column);
            reported = {config.red, config.green, config.blue};
            return true;
        }
    }
    return false;
}

using AutoRippleSequence = LightingTest;

TEST_F(AutoRippleSequence, RipplesFollowTheSeededSequencesAcrossSetUps) {
    const LightColor palette[8] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                   {0, 255, 255}, {0, 0, 255},   {255, 0, 255}, {255, 255, 255}};
    const std::vector<Ripple> expected = expectedRipples(30);
    bool sawWhite = false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i % 10 == 0) {
            setKeyboard({14, {1, 2, 3}, {4, 5, 6}, 0, 1});  // a new set-up goes on where the last stopped
        }
        Ripple slot{};
        LightColor reported{};
        ASSERT_TRUE(nextStart(slot, reported)) << "ripple " << i;
        EXPECT_EQ(slot.row, expected[i].row) << "ripple " << i;
        EXPECT_EQ(slot.column, expected[i].column) << "ripple " << i;
        EXPECT_EQ(slot.colour, expected[i].colour) << "ripple " << i;
        EXPECT_EQ(reported, palette[expected[i].colour == 7 ? 6 : expected[i].colour]) << "ripple " << i;
        sawWhite = sawWhite || slot.colour == 7;
    }
    EXPECT_TRUE(sawWhite) << "the sequences give a white ripple to check";
}

}  // namespace
}  // namespace lighting_test
