// Key codes are USB HID keyboard-page usage ids; "Fn" has none and uses -10.
#include "keytables/builtin_keys.h"

namespace velmor::keytables {

namespace {
// Filler for a position without a key: the null name keeps it out of the name table, and code 0 is
// the matrix's own mark for no key.
constexpr NamedKey _{nullptr, 0};
}

// A key's place here is its place in the key matrix, so a filler left out in mid-row would shift
// the keys after it one column to the left. Enter, for example, is row 3, column 14, which becomes
// matrix cell 3 * 22 + 14 = 80 with code 40.
const NamedKey builtInMatrix[frame::kMatrixRows][frame::kMatrixColumns] = {
    {{"Esc", 41}, _, {"F1", 58}, {"F2", 59}, {"F3", 60}, {"F4", 61}, _, {"F5", 62}, {"F6", 63}, {"F7", 64},
     {"F8", 65}, {"F9", 66}, {"F10", 67}, {"F11", 68}, {"F12", 69}, {"PrtSc", 70}, {"ScrLk", 71}, {"Pause", 72},
     _, _, _, _},
    {{"`~", 53}, {"1!", 30}, {"2@", 31}, {"3#", 32}, {"4$", 33}, {"5%", 34}, {"6^", 35}, {"7&", 36}, {"8*", 37},
     {"9(", 38}, {"0)", 39}, {"-_", 45}, {"=+", 46}, _, {"Backspace", 42}, {"Insert", 73}, {"Home", 74},
     {"PgUp", 75}, {"Num Lock", 83}, {"Num /", 84}, {"Num *", 85}, {"Num -", 86}},
    {{"Tab", 43}, {"Q", 20}, {"W", 26}, {"E", 8}, {"R", 21}, {"T", 23}, {"Y", 28}, {"U", 24}, {"I", 12},
     {"O", 18}, {"P", 19}, {"[{", 47}, {"]}", 48}, _, {"\\|", 49}, {"Del", 76}, {"End", 77}, {"PgDn", 78},
     {"Num 7", 95}, {"Num 8", 96}, {"Num 9", 97}, {"Num +", 87}},
    {{"Caps", 57}, _, {"A", 4}, {"S", 22}, {"D", 7}, {"F", 9}, {"G", 10}, {"H", 11}, {"J", 13}, {"K", 14},
     {"L", 15}, {";:", 51}, {"'\"", 52}, _, {"Enter", 40}, _, _, _, {"Num 4", 92}, {"Num 5", 93}, {"Num 6", 94},
     _},
    {{"Left Shift", 225}, _, {"Z", 29}, {"X", 27}, {"C", 6}, {"V", 25}, {"B", 5}, {"N", 17}, {"M", 16},
     {",<", 54}, {".>", 55}, {"/?", 56}, _, _, {"Right Shift", 229}, _, {"Up", 82}, _, {"Num 1", 89},
     {"Num 2", 90}, {"Num 3", 91}, {"Num Enter", 88}},
    {{"Left Ctrl", 224}, {"Left Win", 227}, {"Left Alt", 226}, _, _, _, {"Space", 44}, _, _, _,
     {"Right Alt", 230}, {"Fn", -10}, {"Context Menu", 101}, {"Right Ctrl", 228}, _, {"Left", 80},
     {"Down", 81}, {"Right", 79}, {"Num 0", 98}, _, {"Num .Del", 99}, _},
};

// These reach the name table only, never the matrix. Their codes must differ from those above,
// since names are stored by code and a duplicate would replace the earlier name.
const NamedKey extraKeys[8] = {
    {"K14", 137}, {"K42", 50}, {"K45", 100}, {"K56", 135},
    {"K107", 133}, {"K131", 139}, {"K132", 138}, {"K133", 136},
};

}  // namespace velmor::keytables
