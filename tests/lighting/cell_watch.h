// Watching effects frame by frame: which cells light up, and when; setting
// the side strip.
#pragma once

#include <list>
#include <set>
#include <utility>
#include <vector>

#include "lighting/frame_runner.h"

namespace lighting_test {

using GridCell = std::pair<int, int>;  // row, column
using CellSet = std::set<GridCell>;

inline void setSide(const Config& config, std::list<int32_t> leds) {
    CVelmorHid_SetSideColorInfoDataStu(record(config), 0, std::move(leds));
}

// A cell lights up when an idle cell starts to move or its level jumps by
// more than any single-colour ramp step.
inline bool litUp(const LightCell& before, const LightCell& after) {
    constexpr int32_t kLargestRampStep = 10;
    return after.level > before.level + kLargestRampStep || (before.phase == 0 && after.phase != 0);
}

template <size_t N>
std::set<int> litIndices(const std::array<LightCell, N>& before, const std::array<LightCell, N>& after) {
    std::set<int> lit;
    for (size_t i = 0; i < N; ++i) {
        if (litUp(before[i], after[i])) {
            lit.insert(static_cast<int>(i));
        }
    }
    return lit;
}

inline CellSet litCells(const KeyboardCells& before, const KeyboardCells& after) {
    CellSet lit;
    for (int i : litIndices(before, after)) {
        lit.insert({i / kColumns, i % kColumns});
    }
    return lit;
}

// Runs keyboard frames and reports the cells that light up in each. The
// ripple effects set up dark, idle cells, which is the default baseline.
class KeyboardWatch {
public:
    explicit KeyboardWatch(const KeyboardCells& baseline = {}) : last_(baseline) {}

    // One frame; the cells that lit up in it.
    CellSet frame() {
        const KeyboardCells next = runKeyboardFrame();
        ++frames_;
        CellSet lit = litCells(last_, next);
        last_ = next;
        return lit;
    }

    // Frames until some cell lights up (at most `limit`); the cells, empty
    // when none did.
    CellSet untilSomethingLights(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            CellSet lit = frame();
            if (!lit.empty()) {
                return lit;
            }
        }
        return {};
    }

    const KeyboardCells& cells() const { return last_; }
    int framesRun() const { return frames_; }

private:
    KeyboardCells last_;
    int frames_ = 0;
};

}  // namespace lighting_test
