// Where the key caps of a board lie, per key-count group: each cap has its
// real width and place and shows the engine's cell at its row and column.
#pragma once

#include <string>
#include <vector>

namespace velmor::tool {

// Sizes in quarters of a key unit ("1u", the width of a letter key).
constexpr int kQuartersPerKey = 4;

struct Cap {
    int row;     // the engine's grid row and column of this key
    int column;
    int x;       // left edge, in quarters from the board's left edge
    int line;    // the line of the board it sits on, 0 at the top
    int width;   // in quarters
    int lines;   // height in lines: 2 for the tall numpad keys
};

struct Layout {
    int keyCount;
    std::string name;
    int widthQuarters;
    int lineCount;
    std::vector<Cap> caps;
};

// The drawing: a line of caps every kLinePixels, a quarter every
// kPixelsPerQuarter, each cap kCapInset inside its place; the side strip
// runs below the board.
constexpr int kPixelsPerQuarter = 5;
constexpr int kLinePixels = 20;
constexpr int kCapInset = 2;
constexpr int kBoardMargin = 8;
constexpr int kStripGap = 6;
constexpr int kStripPixels = 12;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

Box capBox(const Cap& cap);
// The cap showing the engine's cell at row and column, or null.
const Cap* capAt(const Layout& layout, int row, int column);
// The picture's size, with room for a side strip of stripLeds LEDs (0: none).
int pictureWidth(const Layout& layout);
int pictureHeight(const Layout& layout, int stripLeds);
Box stripLedBox(const Layout& layout, int led, int stripLeds);

// The layouts velmor draws, by key count.
const std::vector<Layout>& layouts();
// The layout of a key count, or null.
const Layout* layoutFor(int keyCount);
// "61, 87 or 104", for messages.
std::string layoutKeyCounts();

}  // namespace velmor::tool
