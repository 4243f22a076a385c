/*
 * Checks the stepping of a cell's colour around the hue circle, first as single steps from chosen
 * colours and then as a full turn in both directions. A step moves one channel towards 0 or 255,
 * and the other two show which channel that is.
 */
#include <gtest/gtest.h>

#include "lighting/cells.h"
#include "lighting/colour_wheel.h"
#include "lighting/frame_runner.h"

namespace lighting_test {
namespace {

using velmor::lighting::wheelStep;

LightColor stepped(LightColor from, int32_t increment, bool forward) {
    LightCell cell = velmor::lighting::makeCell(from, 255, 0);
    wheelStep(cell, increment, forward);
    return colourOf(cell);
}

TEST(ColourWheel, StepChangesOneChannelByTheFirstMatchingRule) {
    struct Case {
        LightColor from;
        int32_t increment;
        bool forward;
        LightColor to;
    };
    // Steps stop at the channel limits: 252 + 6 gives 255 and 3 - 6 gives 0. The last three cases
    // are greys, white and black included, which match no rule and come back unchanged.
    const Case cases[] = {
        {{255, 252, 0}, 6, true, {255, 255, 0}},   {{255, 255, 0}, 6, true, {249, 255, 0}},
        {{3, 255, 0}, 6, true, {0, 255, 0}},       {{0, 255, 0}, 9, true, {0, 255, 9}},
        {{0, 255, 255}, 9, true, {0, 246, 255}},   {{0, 0, 255}, 9, true, {9, 0, 255}},
        {{255, 0, 255}, 9, true, {255, 0, 246}},   {{255, 0, 0}, 6, false, {255, 0, 6}},
        {{255, 0, 255}, 6, false, {249, 0, 255}},  {{0, 0, 255}, 6, false, {0, 6, 255}},
        {{0, 255, 255}, 6, false, {0, 255, 249}},  {{0, 255, 0}, 6, false, {6, 255, 0}},
        {{255, 255, 0}, 6, false, {255, 249, 0}},  {{100, 100, 100}, 6, true, {100, 100, 100}},
        {{255, 255, 255}, 6, false, {255, 255, 255}}, {{0, 0, 0}, 6, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepped(c.from, c.increment, c.forward), c.to)
            << "from (" << c.from.red << ", " << c.from.green << ", " << c.from.blue << ")"
            << (c.forward ? " forward" : " reverse");
    }
}

TEST(ColourWheel, OneTurnVisitsTheHuesInOrder) {
    const LightColor forwardHues[] = {{255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0}};
    const LightColor reverseHues[] = {{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}};
    for (bool forward : {true, false}) {
        const LightColor* hues = forward ? forwardHues : reverseHues;
        LightCell cell = velmor::lighting::makeCell({255, 0, 0}, 255, 0);
        int next = 0;
        // With an increment of 5 a channel crosses its range in 255 / 5 = 51 steps, so six legs
        // fit the limit exactly. next advances only on the hue expected now, so a wrong order
        // leaves it below 6; the test on next also keeps hues[next] inside the array.
        for (int step = 0; step < 6 * 51 && next < 6; ++step) {
            wheelStep(cell, 5, forward);
            if (colourOf(cell) == hues[next]) ++next;
        }
        EXPECT_EQ(next, 6) << (forward ? "forward" : "reverse");
    }
}

}  // namespace
}  // namespace lighting_test
