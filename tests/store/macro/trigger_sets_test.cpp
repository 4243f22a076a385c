#include "store/macro/advanced_store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class TriggerSetsTest : public AdvancedStoreTest {
protected:
    // Writes a bare root, because the set-creating call does not make a missing file.
    void SetUp() override {
        AdvancedStoreTest::SetUp();
        write(path(), "<Triggers />");
    }
    // Fills the seven values after the key code with consecutive numbers, so that two swapped
    // fields show up. For example, key(5, -7) runs from -7 in `indexX` to -1 in
    // `quickTriggerReleaseNum`.
    static TriggerDataInfoStu key(int32_t keyCodeNum, int32_t first) {
        return TriggerDataInfoStu{keyCodeNum, first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
    }
    // Checks the result of the listing as well as returning it. Pass false for `expected` when the
    // set should not be found; the printed search is kept out of the test output.
    std::list<TriggerDataInfoStu> keys(const char* index, bool expected = true) {
        std::list<TriggerDataInfoStu> list;
        EXPECT_EQ(quietly([&] { return CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(path(), index, &list); }),
                  expected);
        return list;
    }
    // The export takes the fields as separate integers, which the compiler cannot tell apart, so
    // their order here has to follow its parameters.
    static bool modify(const char* path, const char* index, TriggerDataInfoStu k) {
        return CVelmorXML_AxisTriggerData_ModifyNode(path, index, k.keyCodeNum, k.indexX, k.indexY, k.type,
                                                     k.strengthPressNum, k.strengthReleaseNum, k.quickTriggerPressNum,
                                                     k.quickTriggerReleaseNum);
    }
};

TEST_F(TriggerSetsTest, SetsAndKeysCarryTheirAttributesInOrder) {
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "3", "Game");
    // The second key has only negative values, which must survive being written as text and read
    // back.
    EXPECT_TRUE(CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(4, 1), key(5, -7)}, "3"));
    EXPECT_EQ(attributes(at({})), (Pairs{{"index", "3"}, {"name", "Game"}}));
    EXPECT_EQ(attributes(at({"item"})), (Pairs{{"keyCodeNum", "4"},
                                               {"indexX", "1"},
                                               {"indexY", "2"},
                                               {"type", "3"},
                                               {"strengthPressNum", "4"},
                                               {"strengthReleaseNum", "5"},
                                               {"quickTriggerPressNum", "6"},
                                               {"quickTriggerReleaseNum", "7"}}));
    std::list<TriggerDataInfoStu> list = keys("3");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().keyCodeNum, 5);
    EXPECT_EQ(list.back().indexX, -7);
    EXPECT_EQ(list.back().quickTriggerReleaseNum, -1);
}

// "01" names the set byte for byte for adding, deleting, cleaning and
// listing, while changing a key compares the numbers.
TEST_F(TriggerSetsTest, EachExportFindsTheSetByItsOwnRule) {
    struct Case {
        const char* name;
        std::function<bool(const char*)> run;
        bool withOne;  // result given "1" for the set stored as "01"
    };
    // Only "modify" expects true for "1", since both "1" and "01" are the number 1. The other
    // exports compare the text, so "1" misses the set stored as "01".
    const std::vector<Case> cases{
        {"add", [this](const char* i) { return CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(9, 0)}, i); },
         false},
        {"modify", [this](const char* i) { return quietly([&] { return modify(path(), i, key(4, 50)); }); }, true},
        {"select",
         [this](const char* i) {
             std::list<TriggerDataInfoStu> list;
             return quietly([&] { return CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(path(), i, &list); });
         },
         false},
        {"clean", [this](const char* i) { return CVelmorXML_AxisTriggerData_CleanNode(path(), i); }, false},
        {"delete", [this](const char* i) { return CVelmorXML_AxisTriggerData_DeleteNode(path(), i); }, false},
    };
    // Each case gets a new file because adding, cleaning and deleting change it. "1" is tried
    // before "01": deleting by "01" removes the set, and a later miss would then prove nothing
    // about the matching rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path(), "<Triggers />");
        CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "01", "Set");
        CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(4, 1)}, "01");
        EXPECT_EQ(c.run("1"), c.withOne);
        EXPECT_TRUE(c.run("01"));
    }
}

// The third argument is matched against the name as well as the index. The search prints one line
// per set up to and including the match, so "Play" lists both sets. A value that no set carries
// gives false and an empty list.
TEST_F(TriggerSetsTest, ListingFindsTheSetByItsNameAndPrintsTheSearch) {
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "1", "Work");
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "2", "Play");
    CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(7, 1)}, "2");
    std::list<TriggerDataInfoStu> list;
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(path(), "Play", &list)); }),
              "index:1 name:Work \nindex:2 name:Play \n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().keyCodeNum, 7);
    EXPECT_TRUE(keys("Nothing", false).empty());
}

TEST_F(TriggerSetsTest, ModifyChangesTheFirstKeyWithTheCodeAndPrintsEachVisit) {
    // The set with index 0 comes first only to be passed over, which adds one visit to the count.
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "0", "a");
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "1", "b");
    CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(3, 0), key(5, 0), key(5, 0)}, "1");
    // The visits are sets 0 and 1, then keys 3 and 5. The search ends at the first key with code
    // 5, so the second is neither visited nor changed and keeps `indexX` 0.
    EXPECT_EQ(printed([&] { EXPECT_TRUE(modify(path(), "1", key(5, 90))); }), "\n\n\n\n")
        << "two sets and two keys visited";
    std::list<TriggerDataInfoStu> list = keys("1");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::next(list.begin())->indexX, 90);
    EXPECT_EQ(list.back().indexX, 0);
}

// Only `item` elements are keys: a note with the key's code is skipped (and
// not printed as a visit), and neither listed nor changed.
TEST_F(TriggerSetsTest, OnlyItemElementsAreKeys) {
    write(path(), "<Triggers><TriggerDataInfo index=\"1\" name=\"a\"><note keyCodeNum=\"5\" indexX=\"1\"/>"
                  "<item keyCodeNum=\"5\" indexX=\"2\"/></TriggerDataInfo></Triggers>");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(modify(path(), "1", key(5, 90))); }), "\n\n") << "one set and one key visited";
    EXPECT_EQ(attributes(at({"note"})), (Pairs{{"keyCodeNum", "5"}, {"indexX", "1"}}));
    std::list<TriggerDataInfoStu> list = keys("1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().indexX, 90);
}

TEST_F(TriggerSetsTest, CleaningKeepsAnEmptySetWithItsAttributes) {
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), "1", "Work");
    CVelmorXML_AxisTriggerData_AddDataInfoItem(path(), {key(3, 0), key(5, 0)}, "1");
    EXPECT_TRUE(CVelmorXML_AxisTriggerData_CleanNode(path(), "1"));
    // The whole text is compared to show that the items are gone while the set keeps its index and
    // name. A set without keys still lists successfully.
    EXPECT_EQ(read(path()), "<Triggers>\n    <TriggerDataInfo index=\"1\" name=\"Work\" />\n</Triggers>\n");
    EXPECT_TRUE(keys("1").empty());
}

TEST_F(TriggerSetsTest, MissingAttributesReadAsZero) {
    // The root is called T here and the set is still found, so the listing does not depend on the
    // root's name.
    write(path(), "<T><TriggerDataInfo index=\"1\"><item keyCodeNum=\"4\" type=\"2\" /></TriggerDataInfo></T>");
    std::list<TriggerDataInfoStu> list = keys("1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().type, 2);
    EXPECT_EQ(list.front().indexX, 0);
    EXPECT_EQ(list.front().quickTriggerReleaseNum, 0);
}

TEST_F(TriggerSetsTest, FileIsWrittenOnExactlyThePathsThatWriteIt) {
    const std::string text =
        "<T><TriggerDataInfo index=\"1\" name=\"a\"><item keyCodeNum=\"4\"/></TriggerDataInfo></T>";
    // Varies only the set and the key code, the two things a modification searches for, and
    // silences the visits it prints.
    auto quietModify = [](const char* p, const char* index, int32_t keyCode) {
        return quietly([&] { return modify(p, index, key(keyCode, 0)); });
    };
    // The flags are the expected result and whether the file is written. Adding an empty list to
    // an existing set counts as success and saves. A missing set or key gives false but still
    // rewrites the file; only the listing leaves it alone.
    expectWrites(
        text,
        {
            {"add", [](const char* p) { return CVelmorXML_AxisTriggerData_AddDataInfoItem(p, {}, "1"); }, true, true},
            {"add, no set", [](const char* p) { return CVelmorXML_AxisTriggerData_AddDataInfoItem(p, {}, "2"); }, false,
             true},
            {"modify", [&](const char* p) { return quietModify(p, "1", 4); }, true, true},
            {"modify, no key", [&](const char* p) { return quietModify(p, "1", 5); }, false, true},
            {"modify, no set", [&](const char* p) { return quietModify(p, "2", 4); }, false, true},
            {"delete, no set", [](const char* p) { return CVelmorXML_AxisTriggerData_DeleteNode(p, "2"); }, false,
             true},
            {"clean, no set", [](const char* p) { return CVelmorXML_AxisTriggerData_CleanNode(p, "2"); }, false, true},
            {"select", [this](const char*) { return !keys("1").empty(); }, true, false},
        });
    // Creating a set returns nothing that is checked here, so the absent file at the end is the
    // evidence that it did not write. Adding and deleting report the failure as false.
    std::string missing = file("missing.xml");
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(missing.c_str(), "1", "a");
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_AddDataInfoItem(missing.c_str(), {key(1, 1)}, "1"));
    EXPECT_FALSE(CVelmorXML_AxisTriggerData_DeleteNode(missing.c_str(), "1"));
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
}

}  // namespace
