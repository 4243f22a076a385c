/*
 * Calls the lighting exports before the family is enabled. Setters must be harmless, the frame
 * functions must not call back, and the value-returning exports give zeroed records or -1. The
 * frame counter is shared by both frame functions, so one check covers them.
 */
#include <gtest/gtest.h>

#include "velmorSdk.h"

namespace {

int framesSeen = 0;
int countFrame(LightCell*) { return ++framesSeen; }

// The braces zero the fields that are not set here, so no indeterminate value reaches the library.
ColorInfoDataStu staticRed() {
    ColorInfoDataStu config{};
    config.ledType = 0;
    config.ledModeR = 255;
    return config;
}

TEST(BeforeInit, LightingFamilyAnswersNotEnabled) {
    std::list<int32_t> side{1, 1, 1};
    CVelmorHid_SetKeyboardColorInfoDataStu(staticRed(), 104, "model", true);
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(staticRed());
    CVelmorHid_SetSideColorInfoDataStu(staticRed(), 0, side);
    CVelmorHid_SetSideColorInfoDataStuHaveChanged(staticRed());
    CVelmorHid_keyboardLightColorRuning(countFrame);
    CVelmorHid_sideLightColorRuning(countFrame);
    EXPECT_EQ(framesSeen, 0) << "no frame runs before the family is enabled";

    LightColor colour = CVelmorHid_lightColorMix(0, 0);
    EXPECT_EQ(colour.red, 0);
    EXPECT_EQ(colour.green, 0);
    EXPECT_EQ(colour.blue, 0);
    EXPECT_EQ(CVelmorHid_keyClickedSendXY(0, 0), -1);
    EXPECT_EQ(CVelmorHid_HardwareSensingStatus(3), -1);
}

// These readers take no arguments and return records by value; one field of each is sampled for
// zero.
TEST(BeforeInit, LightingReadersAnswerWithoutInit) {
    LightColor ripple = CVelmorHid_GetCurrentRippleLightColor();
    EXPECT_EQ(ripple.red, 0);
    AutoRippleConfig autoRipple = CVelmorHid_GetCurrentAutoRippleLightConfig();
    EXPECT_EQ(autoRipple.row, 0);
    SideCollisionConfig collision = CVelmorHid_GetSideCollisionLightRuningConfig();
    EXPECT_EQ(collision.position, 0);
}

}  // namespace
