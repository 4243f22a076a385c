#include "lighting/tables/wave_layouts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "lighting/colour_wheel.h"

namespace velmor::lighting {

namespace {

// Where a board's keys lie on the grid: rows firstRow to 5, columns 0 to
// width - 1. The tables follow from it by the rules below.
struct BoardShape {
    int firstRow;
    int width;
};

struct LayoutGroup {
    int32_t keyCounts[2];  // 0 = unused
    BoardShape shape;
};

constexpr BoardShape kFullSize = {0, 22};

// Every other key count (104 and 108 among them) has the full-size layout.
constexpr LayoutGroup kLayoutGroups[] = {
    {{18}, {0, 4}},       {{21}, {0, 5}},       {{34}, {0, 7}},       {{61, 62}, {1, 14}},
    {{63, 65}, {1, 15}},  {{68, 69}, {1, 16}},  {{82, 84}, {0, 16}},  {{83}, {0, 17}},
    {{87}, {0, 18}},      {{88, 91}, {0, 19}},  {{98}, {0, 20}},
};

// The single-colour wave sweeps its level up from 10 to 255 and back; a
// position on that round trip gives a start level and way.
constexpr int kLowLevel = 10;
constexpr int kSweep = 255 - kLowLevel;
constexpr int kRoundTrip = 2 * kSweep;

struct SweepPoint {
    int level;
    bool rising;
};

constexpr SweepPoint sweepPoint(int position) {
    const int p = position % kRoundTrip;
    return p < kSweep ? SweepPoint{kLowLevel + p, true} : SweepPoint{255 - (p - kSweep), false};
}

constexpr int absolute(int v) { return v < 0 ? -v : v; }

// Distance from the board's middle, in half columns: 0 or 1 in the middle.
constexpr int halfColumnsFromMiddle(BoardShape shape, int column) { return absolute(2 * column - (shape.width - 1)); }

// A: a peak in the middle of the board, rising 24 a column from the left edge
// and falling from two columns right of the middle, scaled to the width.
constexpr uint8_t startLevelA(BoardShape shape, int column) {
    const int x = 24 * column * (kGridColumns - 1) / (shape.width - 1);
    return static_cast<uint8_t>(std::clamp(std::min(x, 512 - x), kLowLevel, 240));
}

// B: evenly from 10 on the board's first row to 240 on its last.
constexpr uint8_t startLevelB(BoardShape shape, int row) {
    const int rows = kGridRows - shape.firstRow;
    return static_cast<uint8_t>(kLowLevel + std::max(row - shape.firstRow, 0) * 230 / (rows - 1));
}

// C: half a round trip from the edges (just rising) to the middle (at its top),
// so the wave runs outward.
constexpr SweepPoint startPointC(BoardShape shape, int column) {
    return sweepPoint(kSweep * (shape.width - halfColumnsFromMiddle(shape, column)) / shape.width);
}

// Pattern: diagonal stripes, two round trips across the board.
constexpr SweepPoint patternPoint(BoardShape shape, int row, int column) {
    return sweepPoint((column + 2 * row) * 2 * kRoundTrip / shape.width);
}

constexpr WaveLayout makeWaveLayout(BoardShape shape) {
    WaveLayout layout{};
    for (int row = 0; row < kGridRows; ++row) {
        const int boardRow = std::max(row - shape.firstRow, 0);
        layout.startColoursB[row] = wheelColour(boardRow * kWheelTurn / (kGridRows - shape.firstRow));
        layout.startLevelsB[row] = startLevelB(shape, row);
        for (int column = 0; column < kGridColumns; ++column) {
            const int cell = row * kGridColumns + column;
            const int fromMiddle = halfColumnsFromMiddle(shape, column);
            layout.startColoursA[cell] = wheelColour(column * kWheelTurn / shape.width);
            layout.startLevelsA[cell] = startLevelA(shape, column);
            layout.startColoursC[cell] = wheelColour(fromMiddle * kWheelTurn / shape.width);
            const SweepPoint c = startPointC(shape, column);
            layout.startLevelsC[cell] = static_cast<uint8_t>(c.level);
            if (c.rising) {
                layout.rowMasksC[column] |= static_cast<uint8_t>(1u << row);
            }
            layout.patternColours[cell] = wheelColour((column + row) * kWheelTurn / shape.width);
            const SweepPoint pattern = patternPoint(shape, row, column);
            layout.patternLevels[cell] = static_cast<uint8_t>(pattern.level);
            if (!pattern.rising) {
                layout.patternMasks[column] |= static_cast<uint8_t>(1u << row);
            }
        }
    }
    return layout;
}

template <size_t... Group>
constexpr std::array<WaveLayout, sizeof...(Group) + 1> makeWaveLayouts(std::index_sequence<Group...>) {
    return {{makeWaveLayout(kLayoutGroups[Group].shape)..., makeWaveLayout(kFullSize)}};
}

constexpr auto kWaveLayouts = makeWaveLayouts(std::make_index_sequence<std::size(kLayoutGroups)>());

}  // namespace

const WaveLayout& waveLayoutFor(int32_t keyCount) {
    for (size_t group = 0; group < std::size(kLayoutGroups); ++group) {
        for (int32_t count : kLayoutGroups[group].keyCounts) {
            if (count != 0 && count == keyCount) {
                return kWaveLayouts[group];
            }
        }
    }
    return kWaveLayouts.back();
}

}  // namespace velmor::lighting
