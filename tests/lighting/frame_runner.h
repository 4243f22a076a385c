// Helpers for lighting tests: running frames, keeping copies of the cells
// that the frame callback receives, and the fixture that enables the family.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "lighting/light_records.h"
#include "velmorSdk.h"

namespace lighting_test {

// Copies the buffer of every callback into the frames of the runner that is
// running; one runner runs at a time.
template <size_t N>
class FrameRecorder {
public:
    using Cells = std::array<LightCell, N>;

    static int record(LightCell* cells) {
        frames().emplace_back();
        std::copy(cells, cells + N, frames().back().begin());
        return 0;
    }

    static std::vector<Cells>& frames() {
        static std::vector<Cells> recorded;
        return recorded;
    }
};

// Runs `count` frames through `frameExport` and returns the cells after each.
template <size_t N>
std::vector<std::array<LightCell, N>> runFrames(void (*frameExport)(LightFrameCallback), int count) {
    using Recorder = FrameRecorder<N>;
    Recorder::frames().clear();
    for (int i = 0; i < count; ++i) {
        frameExport(&Recorder::record);
    }
    return std::move(Recorder::frames());
}

inline std::vector<KeyboardCells> runKeyboardFrames(int count) {
    return runFrames<kKeyboardCells>(CVelmorHid_keyboardLightColorRuning, count);
}

inline KeyboardCells runKeyboardFrame() { return runKeyboardFrames(1).back(); }

inline std::vector<SideCells> runSideFrames(int count) {
    return runFrames<kSideCells>(CVelmorHid_sideLightColorRuning, count);
}

inline SideCells runSideFrame() { return runSideFrames(1).back(); }

inline void setKeyboard(const Config& config, int32_t keyCount = 104, const char* model = "", bool sideLight = true) {
    CVelmorHid_SetKeyboardColorInfoDataStu(record(config), keyCount, model, sideLight);
}

// The cells exactly as the set-up of `config` leaves them: switching to a
// type without an effect keeps them, and a frame without a step hands them
// over. The keyboard is left without an effect.
inline KeyboardCells setUpCells(const Config& config, int32_t keyCount = 104) {
    setKeyboard(config, keyCount);
    Config none = config;
    none.type = kNoEffectType;
    CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(record(none));
    return runKeyboardFrame();
}

inline const LightCell& at(const KeyboardCells& cells, int row, int column) { return cells[row * kColumns + column]; }

inline LightColor colourOf(const LightCell& cell) { return {cell.red, cell.green, cell.blue}; }

// What one cell holds after a given frame (counted from 1).
struct CellOnFrame {
    int frame;
    LightColor colour;
    int32_t level;
    int32_t phase;
    int32_t step;
};

// Checks cell `index` of the recorded frames against each expectation.
template <size_t N>
void expectCellFrames(const std::vector<KeyboardCells>& frames, int index, const CellOnFrame (&expected)[N]) {
    for (const CellOnFrame& e : expected) {
        SCOPED_TRACE(e.frame);
        const LightCell& cell = frames[e.frame - 1][index];
        EXPECT_EQ(colourOf(cell), e.colour);
        EXPECT_EQ(cell.level, e.level);
        EXPECT_EQ(cell.phase, e.phase);
        EXPECT_EQ(cell.step, e.step);
    }
}

// Enables the lighting family for every test of the fixture.
class LightingTest : public ::testing::Test {
protected:
    void SetUp() override { CVelmorLight_Init(); }
};

}  // namespace lighting_test
