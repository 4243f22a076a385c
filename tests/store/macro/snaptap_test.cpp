/*
 * Checks how SnapTap pairs are stored as XML elements and read back into structs, including which
 * calls print and which save. Set-up creates an empty store, and the tests then fill it through
 * the create call or with raw text where they need unusual attributes. Results are read either
 * from the attributes in the file, which shows order and exact text, or through the list call,
 * which shows the parsed values. Calls that print as they search are run through `quietly` unless
 * their output is what is being tested.
 */
#include <cstring>

#include "store/macro/advanced_store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class SnapTapTest : public AdvancedStoreTest {
protected:
    // The file has to exist before a test adds pairs, because creating a pair fails on a missing
    // file.
    void SetUp() override {
        AdvancedStoreTest::SetUp();
        CVelmorXML_SnapTap_CreateXMLFile(path());
    }
    // Gives the number and the name to the caller and fixes the other fields, so tests can tell
    // pairs apart by these two. The copies are not bounded: a name must fit its field, whose text
    // is read back with at most 127 characters.
    static SnapTapStu pair(int32_t bindingIndex, const char* name) {
        SnapTapStu p{};
        p.bindingIndex = bindingIndex;
        std::strcpy(p.indexName, name);
        p.functionStatus = 1;
        p.type = 2;
        p.key1Code = 4;
        std::strcpy(p.key1Name, "A");
        p.key2Code = 7;
        std::strcpy(p.key2Name, "D");
        return p;
    }
    // Starts from an empty list at each call, because the export appends. It also expects success,
    // so a failed read is not mistaken for an empty store.
    std::list<SnapTapStu> pairs() {
        std::list<SnapTapStu> list;
        EXPECT_TRUE(quietly([&] { return CVelmorXML_SnapTap_SelectAllNodes(path(), &list); }));
        return list;
    }
    bool exists(int32_t bindingIndex) {
        return quietly([&] { return CVelmorXML_SnapTap_IsExistenceNode(path(), bindingIndex); });
    }
};

TEST_F(SnapTapTest, PairsCarryTheirAttributesInOrderAndReadBack) {
    EXPECT_TRUE(CVelmorXML_SnapTap_CreateNode(path(), pair(3, "WASD")));
    EXPECT_EQ(attributes(at({})), (Pairs{{"bindingIndex", "3"},
                                         {"indexName", "WASD"},
                                         {"functionStatus", "1"},
                                         {"type", "2"},
                                         {"key1Code", "4"},
                                         {"key1Name", "A"},
                                         {"key2Code", "7"},
                                         {"key2Name", "D"}}));
    std::list<SnapTapStu> list = pairs();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().bindingIndex, 3);
    EXPECT_STREQ(list.front().indexName, "WASD");
    EXPECT_EQ(list.front().key2Code, 7);
    EXPECT_STREQ(list.front().key2Name, "D");
}

TEST_F(SnapTapTest, APairIsFoundByTheNumberOfItsIndex) {
    // "007" is found as 7 because numbers are compared, and 70 does not match. Modifying writes
    // the index again from the struct, so the stored text becomes "7".
    write(path(), "<Parameters><SnapTap bindingIndex=\"007\" indexName=\"old\" /></Parameters>");
    EXPECT_TRUE(exists(7));
    EXPECT_FALSE(exists(70));
    EXPECT_TRUE(quietly([&] { return CVelmorXML_SnapTap_ModifyNode(path(), pair(7, "new")); }));
    EXPECT_EQ(attributes(at({})).front(), (std::pair<std::string, std::string>("bindingIndex", "7")));
    EXPECT_STREQ(pairs().front().indexName, "new");
    EXPECT_TRUE(CVelmorXML_SnapTap_DeleteNode(path(), 7));
    EXPECT_TRUE(pairs().empty());
}

TEST_F(SnapTapTest, DuplicateNumbersAreKeptAndChangesActOnTheFirst) {
    CVelmorXML_SnapTap_CreateNode(path(), pair(3, "first"));
    CVelmorXML_SnapTap_CreateNode(path(), pair(3, "second"));
    // Both pairs have number 3, so the modification and then the deletion stop at the earlier one.
    // After that the second pair is the one found by 3.
    EXPECT_TRUE(quietly([&] { return CVelmorXML_SnapTap_ModifyNode(path(), pair(3, "changed")); }));
    std::list<SnapTapStu> list = pairs();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.front().indexName, "changed");
    EXPECT_STREQ(list.back().indexName, "second");
    EXPECT_TRUE(CVelmorXML_SnapTap_DeleteNode(path(), 3));
    ASSERT_EQ(pairs().size(), 1u);
    EXPECT_STREQ(pairs().front().indexName, "second");
    EXPECT_TRUE(exists(3));
}

// A search stops at its match, so looking for 2 visits two elements and looking for 9 visits all
// three. Deleting prints nothing, which is why other tests call it without `quietly`.
TEST_F(SnapTapTest, LookupsAndTheListPrintAnEndOfLinePerElement) {
    for (int32_t n : {1, 2, 3}) CVelmorXML_SnapTap_CreateNode(path(), pair(n, "p"));
    EXPECT_EQ(printed([&] { CVelmorXML_SnapTap_IsExistenceNode(path(), 2); }), "\n\n");
    EXPECT_EQ(printed([&] { CVelmorXML_SnapTap_IsExistenceNode(path(), 9); }), "\n\n\n");
    EXPECT_EQ(printed([&] { CVelmorXML_SnapTap_ModifyNode(path(), pair(1, "q")); }), "\n");
    std::list<SnapTapStu> list;
    EXPECT_EQ(printed([&] { CVelmorXML_SnapTap_SelectAllNodes(path(), &list); }), "\n\n\n");
    EXPECT_EQ(printed([&] { CVelmorXML_SnapTap_DeleteNode(path(), 3); }), "");
}

TEST_F(SnapTapTest, ListAppendsAndReadsMissingAttributesAsZeroOrEmpty) {
    // The list begins with one element and still has one after a successful read of an empty
    // store: nothing is cleared and no pairs is not a failure.
    std::list<SnapTapStu> list(1);
    EXPECT_TRUE(quietly([&] { return CVelmorXML_SnapTap_SelectAllNodes(path(), &list); })) << "a fresh file";
    EXPECT_EQ(list.size(), 1u);
    // Attributes are found by name, so their order here does not matter. Overlong names are cut on
    // reading, 100 characters to 63 and 200 to 127.
    write(path(), "<Parameters><SnapTap key1Code=\"4\" key2Name=\"" + std::string(100, 'k') + "\" indexName=\"" +
                      std::string(200, 'n') + "\" /></Parameters>");
    list = pairs();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().key1Code, 4);
    EXPECT_EQ(list.front().bindingIndex, 0);
    EXPECT_STREQ(list.front().key1Name, "");
    EXPECT_EQ(std::string(list.front().key2Name), std::string(63, 'k'));
    EXPECT_EQ(std::string(list.front().indexName), std::string(127, 'n'));
}

TEST_F(SnapTapTest, FileIsWrittenOnExactlyThePathsThatWriteIt) {
    const std::string text = "<Parameters><SnapTap bindingIndex=\"1\"/></Parameters>";
    // The two flags are the expected result and whether the file is written. Modifying or deleting
    // a pair that is not there returns false and still saves, so the result does not tell whether
    // the file was rewritten.
    expectWrites(
        text,
        {
            {"create", [](const char* p) { return CVelmorXML_SnapTap_CreateNode(p, pair(2, "n")); }, true, true},
            {"modify, no pair",
             [](const char* p) { return quietly([&] { return CVelmorXML_SnapTap_ModifyNode(p, pair(2, "n")); }); },
             false, true},
            {"delete, no pair", [](const char* p) { return CVelmorXML_SnapTap_DeleteNode(p, 2); }, false, true},
            {"exists", [this](const char*) { return exists(1); }, true, false},
        });
    // Neither creating a pair nor listing may bring a missing file into being.
    std::string missing = file("missing.xml");
    EXPECT_FALSE(CVelmorXML_SnapTap_CreateNode(missing.c_str(), pair(1, "n")));
    std::list<SnapTapStu> list;
    EXPECT_FALSE(CVelmorXML_SnapTap_SelectAllNodes(missing.c_str(), &list));
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
}

}  // namespace
