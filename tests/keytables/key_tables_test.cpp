/*
 * Checks the global key name table and the 6 by 22 key code matrix, first as CVelmorXML_Init
 * builds them and then after the two replacement calls. Both tests work on the same globals, so
 * each begins with an init and does not depend on what ran before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/key_tables.h"
#include "velmorSdk.h"

namespace {

using velmor::frame::keyMatrix;
using velmor::frame::keyNameTable;

// Row-major with 22 columns, so cell(5, 11) reads element 121. Keep the column within 0 to 21: 22
// would read the next row's first cell.
int32_t cell(int row, int column) { return keyMatrix[row * 22 + column]; }

// Returns the text init prints. The capture must end here because gtest allows one stdout capture
// at a time.
std::string initQuietly() {
    testing::internal::CaptureStdout();
    CVelmorXML_Init();
    return testing::internal::GetCapturedStdout();
}

TEST(KeyTables, InitBuildsTheBuiltInTables) {
    EXPECT_EQ(initQuietly(), "------------------ *** Init over *** ---------------------");
    ASSERT_EQ(keyNameTable.size(), 112u);
    EXPECT_EQ(keyNameTable.begin()->first, -10);
    EXPECT_EQ(keyNameTable.begin()->second, "Fn");
    EXPECT_EQ(keyNameTable.rbegin()->first, 230);
    EXPECT_EQ(keyNameTable.rbegin()->second, "Right Alt");
    EXPECT_EQ(keyNameTable.at(41), "Esc");
    EXPECT_EQ(keyNameTable.at(52), "'\"");
    EXPECT_EQ(keyNameTable.at(49), "\\|");
    EXPECT_EQ(keyNameTable.at(133), "K107");
    EXPECT_EQ(keyNameTable.count(0), 0u);

    EXPECT_EQ(cell(5, 11), -10);
    EXPECT_EQ(cell(0, 1), 0);
    EXPECT_EQ(cell(4, 21), 88);
    EXPECT_EQ(cell(0, 0), 41);
    EXPECT_EQ(cell(5, 20), 99);
    int keys = 0;
    // A 0 marks a position without a key; each other code adds one.
    for (int32_t code : keyMatrix) keys += code != 0;
    EXPECT_EQ(keys, 104);
}

TEST(KeyTables, ReplacementsTakeTheCallersTablesUntilTheNextInit) {
    initQuietly();
    std::map<int32_t, std::string> names{{1, "One"}, {2, "Two"}};
    testing::internal::CaptureStdout();
    CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(names);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "------------------ *** Init over 002 *** ---------------------");
    EXPECT_EQ(keyNameTable, names);

    // An empty map empties the table; it is not ignored.
    CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit({});
    EXPECT_TRUE(keyNameTable.empty());

    int32_t matrix[132] = {};
    // Both ends are set: element 131 is cell(5, 21), as 5 * 22 + 21 = 131.
    matrix[0] = 7;
    matrix[131] = -10;
    testing::internal::CaptureStdout();
    CVelmorXML_KeyboardKeyCodeMatrixInit(matrix);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "------------------ *** Init over 003 *** ---------------------");
    EXPECT_EQ(cell(0, 0), 7);
    EXPECT_EQ(cell(5, 11), 0) << "zeros of the caller's matrix replace built-in keys";
    EXPECT_EQ(cell(5, 21), -10);

    initQuietly();
    EXPECT_EQ(keyNameTable.size(), 112u);
    EXPECT_EQ(cell(5, 11), -10);
}

}  // namespace
