// The lighting engine's process-wide state: the working copies of the two
// configurations, the keyboard facts and the two cell buffers. Effects keep
// their own variables in their own files.
#pragma once

#include <cstdint>
#include <list>

#include "frame/key_tables.h"
#include "velmorSdk.h"

namespace velmor::lighting {

constexpr int kGridRows = frame::kMatrixRows;
constexpr int kGridColumns = frame::kMatrixColumns;
constexpr int kKeyboardCellCount = frame::kMatrixCells;
constexpr int kSideCellCount = VELMOR_SIDE_LED_COUNT;
constexpr int kModelNameSize = VELMOR_MODEL_NAME_WIDTH;
constexpr int32_t kNoEffect = -1;
constexpr int32_t kNoRippleColour = -1;

// Values of LightCell::phase.
constexpr int32_t kIdle = 0;
constexpr int32_t kRising = 1;
constexpr int32_t kFalling = 2;

// What the effects read of a configuration.
struct LightConfig {
    ColorInfoDataStu record;  // as handed over
    int32_t type;
    LightColor mode;
    LightColor background;
    int32_t direction;  // 6 stored as 0, 7 as 1
    bool multicolour;
};

LightConfig makeLightConfig(const ColorInfoDataStu& record);

extern LightConfig keyboardConfig;
extern LightConfig sideConfig;

extern int32_t keyCount;                  // 104 until a keyboard Set
extern int32_t ledCount;                  // 131 until a known key count
extern char modelName[kModelNameSize];    // always NUL-terminated
extern bool sideLightOn;

extern LightCell keyboardCells[kKeyboardCellCount];  // row after row
extern LightCell sideCells[kSideCellCount];          // strip order
// The side LEDs the side configuration lists (at most kSideCellCount), in
// strip order.
extern std::list<int32_t> sideLedList;

// The ripple colour that CVelmorHid_GetCurrentRippleLightColor reports:
// kNoRippleColour after a keyboard set-up, 0 after an accepted press.
extern int32_t rippleColourIndex;
// Raised when an automatic ripple starts; cleared by every keyboard set-up.
extern bool autoRippleFlag;

inline LightCell& keyboardCell(int row, int column) { return keyboardCells[row * kGridColumns + column]; }
inline bool insideGrid(int32_t row, int32_t column) {
    return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
}
// Bit 0 of the direction: the two-way effects' only choice.
inline bool directionBit(const LightConfig& config) { return (config.direction & 1) != 0; }

}  // namespace velmor::lighting
