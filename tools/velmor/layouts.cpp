/*
 * Derives every drawn layout from one table of the full-size board and turns its caps into pixel
 * boxes. Each smaller board is a cut of that table: makeLayout drops the lines above a group's
 * first row and the caps beyond its width. The layouts are built once, on the first call of
 * layouts(), and the lookups hand out pointers into that shared list. Places stay in quarters of a
 * key until the box functions scale them.
 */
#include "layouts.h"

#include <algorithm>
#include <iterator>

namespace velmor::tool {

namespace {

constexpr int kGap = -1;

// One step along a line, from left to right. A place is never stored: it is the sum of the widths
// before it, so changing one width moves everything to its right.
struct Run {
    int column;  // kGap for an empty place
    int width;   // quarters
    int lines = 1;
};

// The full-size board (ANSI), line by line as the engine's rows, left to
// right: 15 key units of the main block, the navigation keys, the numpad.
const std::vector<Run> kFullSize[] = {
    {{0, 4}, {kGap, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {kGap, 2}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {kGap, 2},
     {11, 4}, {12, 4}, {13, 4}, {14, 4}, {kGap, 1}, {15, 4}, {16, 4}, {17, 4}},
    {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4},
     {14, 8}, {kGap, 1}, {15, 4}, {16, 4}, {17, 4}, {kGap, 1}, {18, 4}, {19, 4}, {20, 4}, {21, 4}},
    {{0, 6}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4},
     {14, 6}, {kGap, 1}, {15, 4}, {16, 4}, {17, 4}, {kGap, 1}, {18, 4}, {19, 4}, {20, 4}, {21, 4, 2}},
    {{0, 7}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}, {14, 9},
     {kGap, 14}, {18, 4}, {19, 4}, {20, 4}},
    {{0, 9}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {14, 11}, {kGap, 5},
     {16, 4}, {kGap, 5}, {18, 4}, {19, 4}, {20, 4}, {21, 4, 2}},
    {{0, 5}, {1, 5}, {2, 5}, {6, 25}, {10, 5}, {11, 5}, {12, 5}, {13, 5}, {kGap, 1}, {15, 4}, {16, 4}, {17, 4},
     {kGap, 1}, {18, 8}, {20, 4}},
};

// In quarters these ends are 60, then 60 + 1 + 12 = 73, then 73 + 1 + 16 = 90; each 1 is the gap
// between two blocks.
constexpr int kMainBlockEnd = 15 * kQuartersPerKey;
constexpr int kNavigationEnd = kMainBlockEnd + 1 + 3 * kQuartersPerKey;
constexpr int kFullSizeEnd = kNavigationEnd + 1 + 4 * kQuartersPerKey;

// Each group is a part of the full-size board: its lines from firstRow on,
// the caps left of widthQuarters.
struct Group {
    int keyCount;
    const char* name;
    int firstRow;
    int widthQuarters;
};

// Each count equals the caps that survive the cut; for the first group, 14 + 14 + 13 + 12 + 8 =
// 61. Check this sum after any change to the table.
constexpr Group kGroups[] = {
    {61, "60 %", 1, kMainBlockEnd},
    {87, "tenkeyless", 0, kNavigationEnd},
    {104, "full size", 0, kFullSizeEnd},
};

Layout makeLayout(const Group& group) {
    Layout layout{group.keyCount, group.name, group.widthQuarters, static_cast<int>(std::size(kFullSize)) - group.firstRow, {}};
    for (int row = group.firstRow; row < static_cast<int>(std::size(kFullSize)); ++row) {
        int x = 0;
        for (const Run& run : kFullSize[row]) {
            // A cap must fit wholly. At width 60, column 14 of row 1 spans 52 to 60 and stays,
            // while column 15 would end at 65 and is dropped. The cap keeps the engine's row, but
            // its line counts from the group's first row.
            if (run.column != kGap && x + run.width <= group.widthQuarters) {
                layout.caps.push_back({row, run.column, x, row - group.firstRow, run.width, run.lines});
            }
            // Gaps and dropped caps advance x too, or later caps would slide left.
            x += run.width;
        }
    }
    return layout;
}

}  // namespace

Box capBox(const Cap& cap) {
    return {kBoardMargin + cap.x * kPixelsPerQuarter + kCapInset, kBoardMargin + cap.line * kLinePixels + kCapInset,
            cap.width * kPixelsPerQuarter - 2 * kCapInset, cap.lines * kLinePixels - 2 * kCapInset};
}

// Searches by the engine's row, not the drawn line. A cap two lines tall is found only at its
// upper row.
const Cap* capAt(const Layout& layout, int row, int column) {
    for (const Cap& cap : layout.caps) {
        if (cap.row == row && cap.column == column) return &cap;
    }
    return nullptr;
}

int pictureWidth(const Layout& layout) { return 2 * kBoardMargin + layout.widthQuarters * kPixelsPerQuarter; }

int pictureHeight(const Layout& layout, int stripLeds) {
    return 2 * kBoardMargin + layout.lineCount * kLinePixels + (stripLeds > 0 ? kStripGap + kStripPixels : 0);
}

// Multiplying before dividing spreads the remainder: 7 LEDs on 300 pixels start at 8, 50 and 93,
// and the last ends at 308. stripLeds must not be 0.
Box stripLedBox(const Layout& layout, int led, int stripLeds) {
    const int span = layout.widthQuarters * kPixelsPerQuarter;
    const int left = kBoardMargin + span * led / stripLeds;
    const int right = kBoardMargin + span * (led + 1) / stripLeds;
    return {left + 1, kBoardMargin + layout.lineCount * kLinePixels + kStripGap, right - left - 2, kStripPixels};
}

// The static list lives until the program ends, so pointers from layoutFor stay valid.
const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = [] {
        std::vector<Layout> made;
        for (const Group& group : kGroups) made.push_back(makeLayout(group));
        return made;
    }();
    return all;
}

const Layout* layoutFor(int keyCount) {
    for (const Layout& layout : layouts()) {
        if (layout.keyCount == keyCount) return &layout;
    }
    return nullptr;
}

std::string layoutKeyCounts() {
    std::string text;
    const std::vector<Layout>& all = layouts();
    for (size_t i = 0; i < all.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + std::to_string(all[i].keyCount);
    }
    return text;
}

}  // namespace velmor::tool
