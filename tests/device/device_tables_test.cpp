/*
 * Checks the two built-in tables that CVelmorHid_Init fills: the list of supported devices and the
 * map of model descriptions. The fixture initialises the library before each test and reads both
 * tables through their copying exports into fresh containers. The copies behave differently when
 * the caller's container already has content: the list is replaced, while the map is merged and
 * the caller's entries win.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "velmorSdk.h"

namespace {

class DeviceTables : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CVelmorHid_Init(), 0); }

    static std::list<SupportInfoStu> supportList() {
        std::list<SupportInfoStu> rows;
        CVelmorHid_GetSupportInfoList(rows);
        return rows;
    }
    static std::map<std::string, HidInfoStu> descriptions() {
        std::map<std::string, HidInfoStu> table;
        CVelmorHid_GetHidInfoStuMapList(table);
        return table;
    }
};

TEST_F(DeviceTables, SupportListHoldsTheBuiltInRowsInOrder) {
    std::list<SupportInfoStu> rows = supportList();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_STREQ(rows.front().Vid, "7E57");
    EXPECT_STREQ(rows.front().Pid, "1061");
    EXPECT_STREQ(rows.front().nucName, "Strata 61");
    EXPECT_STREQ(rows.back().Pid, "4104");
    std::set<std::string> ids;
    for (const SupportInfoStu& row : rows) {
        EXPECT_STREQ(row.hidType, "keyboard");
        // The form is that of "2024/01/15 AM": ten characters of date, a space and two letters
        // make 13.
        EXPECT_EQ(std::strlen(row.addTime), 13u) << row.addTime;
        EXPECT_EQ(row.type, 0);
        EXPECT_LE(std::strlen(row.nucName), 24u);
        ids.insert(std::string(row.Vid) + ":" + row.Pid);
    }
    // The set drops duplicates, so it reaches 24 only if each row's pair of ids is its own.
    EXPECT_EQ(ids.size(), 24u) << "no two rows share a vendor and product id";
}

TEST_F(DeviceTables, DescriptionTableIsKeyedByModelName) {
    std::map<std::string, HidInfoStu> table = descriptions();
    ASSERT_EQ(table.size(), 3u);
    // at() throws if the model is missing, which fails the test.
    const HidInfoStu& model = table.at("VMAR87");
    EXPECT_STREQ(model.hidName, "VMAR87");
    EXPECT_STREQ(model.hidType, "keyboard");
    EXPECT_STREQ(model.addTime, "2024/01/15 AM");
    EXPECT_EQ(model.transparentImg, 0);
    EXPECT_EQ(model.SizeWidth, 358);
    EXPECT_EQ(model.SizeHeight, 132);
    EXPECT_EQ(model.LanguageNum, 1);
    EXPECT_EQ(model.keyNum, 87);
    EXPECT_STREQ(model.productName, "");
    EXPECT_STREQ(model.likeName, "Arcus 87");
}

TEST_F(DeviceTables, InitAgainDuplicatesNothing) {
    // This is the second initialisation, after the one in SetUp.
    ASSERT_EQ(CVelmorHid_Init(), 0);
    EXPECT_EQ(supportList().size(), 24u);
    EXPECT_EQ(descriptions().size(), 3u);
}

TEST_F(DeviceTables, SupportListCopyReplacesTheCallersRows) {
    std::list<SupportInfoStu> rows(5);
    std::strcpy(rows.front().nucName, "stale");
    CVelmorHid_GetSupportInfoList(rows);
    // The five rows passed in are gone; appending would have given 29.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_STREQ(rows.front().nucName, "Strata 61");
}

TEST_F(DeviceTables, DescriptionCopyMergesAndKeepsTheCallersValues) {
    std::map<std::string, HidInfoStu> table;
    HidInfoStu mine{};
    mine.keyNum = 7;
    table["VMHE61"] = mine;
    table["Caller Model"] = mine;
    CVelmorHid_GetHidInfoStuMapList(table);
    // Three built-in models and "Caller Model" make four, because VMHE61 is in both and counts
    // once.
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at("VMHE61").keyNum, 7);
    EXPECT_EQ(table.at("Caller Model").keyNum, 7);
    EXPECT_EQ(table.at("VMTN104").keyNum, 104);
}

TEST(SupportHid, AnswersFalse) {
    EXPECT_FALSE(CVelmorXML_IsSupportHid());
    CVelmorHid_Init();
    CVelmorXML_Init();
    EXPECT_FALSE(CVelmorXML_IsSupportHid());
}

}  // namespace
