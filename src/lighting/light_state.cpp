/*
 * Defines the state that the effects share and turns a handed-over record into the form they read.
 */
#include "lighting/light_state.h"

namespace velmor::lighting {

namespace {

int32_t normaliseDirection(int32_t direction) {
    switch (direction) {
        // Directions 6 and 7 fold onto 0 and 1, so effects need not test for them; 2, for example,
        // passes unchanged.
        case 6: return 0;
        case 7: return 1;
        default: return direction;
    }
}

}  // namespace

LightConfig makeLightConfig(const ColorInfoDataStu& record) {
    return LightConfig{record,
                       record.ledType,
                       {record.ledModeR, record.ledModeG, record.ledModeB},
                       {record.ledBgR, record.ledBgG, record.ledBgB},
                       normaliseDirection(record.ledDirection),
                       record.ledModeType != 0};
}

// Until the first Set, the type is kNoEffect and both colours are black.
LightConfig keyboardConfig = {{}, kNoEffect, {}, {}, 0, false};
LightConfig sideConfig = {{}, kNoEffect, {}, {}, 0, false};

int32_t keyCount = 104;
int32_t ledCount = 131;
char modelName[kModelNameSize] = "";
bool sideLightOn = false;

LightCell keyboardCells[kKeyboardCellCount];
LightCell sideCells[kSideCellCount];
std::list<int32_t> sideLedList;

int32_t rippleColourIndex = kNoRippleColour;
bool autoRippleFlag = false;

}  // namespace velmor::lighting
