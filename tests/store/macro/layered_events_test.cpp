#include "store/macro/advanced_store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class LayeredEventsTest : public AdvancedStoreTest {
protected:
    void SetUp() override {
        AdvancedStoreTest::SetUp();
        // The parent exports do nothing on a missing file, so an empty root has to be there first.
        write(path(), "<Parameters />");
    }
    struct Item {
        // The tables give the values in this order: {1, 3, 2} is mark 1, function index 3, type 2.
        int32_t mark, fnIndex, type;
    };
    // A first parent "1" holding these items (key code 4 each).
    void makeParent(const std::vector<Item>& items) {
        // Starts from an empty root so that parents and items of an earlier case do not carry
        // over.
        write(path(), "<Parameters />");
        CVelmorXML_POS_CreateXmlParentNode_128Bit(path(), "1", "list");
        for (const Item& i : items) CVelmorXML_POS_AddEventItem_128Bit_AddItem(path(), 1, i.mark, i.fnIndex, i.type, 4);
    }
    std::vector<int32_t> positions(int32_t fnIndex) {
        std::list<PosEventItemStu> items;
        // Success does not depend on a match: an index that no item has gives true and an empty
        // list.
        EXPECT_TRUE(CVelmorXML_POS_SelectAllEvents_128Bit(path(), fnIndex, &items));
        std::vector<int32_t> list;
        for (const PosEventItemStu& item : items) list.push_back(item.position);
        return list;
    }
};

TEST_F(LayeredEventsTest, ParentsAndItemsCarryTheirAttributesInOrder) {
    CVelmorXML_POS_CreateXmlParentNode_128Bit(path(), "1", "bits");
    CVelmorXML_POS_CreateXmlParentNode_Layer(path(), "2", "layer");
    // The parent with index 2 is a layer element, so items are attached by index and not by
    // element name. The negative type shows that the sign is kept.
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(path(), 2, 5, 6, -7, 8);
    EXPECT_EQ(read(path()),
              "<Parameters>\n"
              "    <event index=\"1\" name=\"bits\" />\n"
              "    <layer index=\"2\" name=\"layer\">\n"
              "        <item mark=\"5\" fnIndex=\"6\" type=\"-7\" keyCode=\"8\" />\n"
              "    </layer>\n"
              "</Parameters>\n");
    // Starts with one entry to show that the export adds to the caller's list and does not clear
    // it.
    std::list<PosEventItemStu> items(1);
    EXPECT_TRUE(CVelmorXML_POS_InsertSelectAllEvents_128Bit(path(), 2, &items));
    ASSERT_EQ(items.size(), 2u) << "appended";
    EXPECT_EQ(items.back().mark, 5);
    EXPECT_EQ(items.back().fnIndex, 6);
    EXPECT_EQ(items.back().type, -7);
    EXPECT_EQ(items.back().keyCode, 8);
    EXPECT_EQ(items.back().position, 0);
    EXPECT_FALSE(CVelmorXML_POS_InsertSelectAllEvents_128Bit(path(), 3, &items));
}

TEST_F(LayeredEventsTest, PositionsCountTwoSlotsForTypeTwoItems) {
    struct Case {
        std::vector<Item> items;
        int32_t fnIndex;
        std::vector<int32_t> positions;
    };
    // In the first row the items take slot 0, slots 1 and 2, and slot 3. An item of type two
    // reports the later of its slots, which gives 0, 2, 3. In the third row the item with function
    // index 5 is not listed but still takes slots 0 and 1, so the next one is at 2.
    const Case cases[] = {
        {{{1, 3, 1}, {2, 3, 2}, {3, 3, 1}}, 3, {0, 2, 3}},
        {{{1, 3, 1}, {2, 3, 2}, {3, 3, 1}}, 4, {}},
        {{{1, 5, 2}, {2, 3, 1}}, 3, {2}},
        {{{1, 3, 2}, {2, 3, 2}}, 3, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.size());
        makeParent(c.items);
        EXPECT_EQ(positions(c.fnIndex), c.positions);
    }
}

TEST_F(LayeredEventsTest, AnItemWithoutAttributesTakesASlotAndIsNeverListed) {
    // The bare item takes slot 0 and the one without fnIndex slot 1. A missing fnIndex is not read
    // as 0, so the query for 0 lists just the third item, at slot 2.
    write(path(), "<P><event index=\"1\"><item /><item type=\"1\" mark=\"9\" /><item fnIndex=\"0\" /></event></P>");
    EXPECT_EQ(positions(0), (std::vector<int32_t>{2}));
}

TEST_F(LayeredEventsTest, HighestMarkByMode) {
    makeParent({{3, 1, 1}, {10, 2, 1}, {7, 1, 1}});
    struct Case {
        int32_t fnIndex, mode, expected;
    };
    // Mode 0 ignores the function index and gives 10, the highest of all marks. Mode 1 looks at
    // matching items: index 1 has marks 3 and 7 and gives 7, and index 9 has none and gives 0.
    // Mode 2 gives 0 even though index 1 has items.
    for (const Case& c : {Case{0, 0, 10}, Case{1, 1, 7}, Case{2, 1, 10}, Case{9, 1, 0}, Case{1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fnIndex << " " << c.mode);
        EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(path(), c.fnIndex, c.mode), c.expected);
    }
    makeParent({{-3, 1, 1}, {-8, 1, 1}});
    // The result also shows that the search does not start from 0, which would beat both marks.
    EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(path(), 1, 0), -3) << "negative marks compare as numbers";
}

TEST_F(LayeredEventsTest, DeletingAMarkRemovesEveryItemThatCarriesIt) {
    makeParent({{4, 1, 1}, {4, 2, 1}, {5, 1, 1}, {4, 1, 2}});
    // The search is repeated until it finds nothing: three carriers give three lines, and the
    // closing "not find" line marks the normal end, not an error.
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_DeleteEventItem_128Bit_DelItem(path(), 4)); }),
              "--------------DeleteItem delCondition;4\n"
              "--------------DeleteItem delCondition;4\n"
              "--------------DeleteItem delCondition;4\n"
              "-------------- *** Not find [DeleteItem Node] *** --------------\n");
    std::list<PosEventItemStu> items;
    CVelmorXML_POS_InsertSelectAllEvents_128Bit(path(), 1, &items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().mark, 5);
    // A mark without carriers still returns true, so the result does not tell whether anything was
    // deleted.
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_DeleteEventItem_128Bit_DelItem(path(), 6)); }),
              "-------------- *** Not find [DeleteItem Node] *** --------------\n");
}

// Only `item` elements are events: a note in the list takes no slot, is not
// listed, adds no mark and is not deleted.
TEST_F(LayeredEventsTest, OnlyItemElementsAreEvents) {
    write(path(), "<P><event index=\"1\"><note mark=\"20\" fnIndex=\"3\" type=\"2\"/>"
                  "<item mark=\"4\" fnIndex=\"3\" type=\"1\"/><note mark=\"4\"/></event></P>");
    EXPECT_EQ(positions(3), (std::vector<int32_t>{0}));
    std::list<PosEventItemStu> items;
    EXPECT_TRUE(CVelmorXML_POS_InsertSelectAllEvents_128Bit(path(), 1, &items));
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(path(), 3, 0), 4);
    EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(path(), 3, 1), 4);
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_DeleteEventItem_128Bit_DelItem(path(), 4)); }),
              "--------------DeleteItem delCondition;4\n"
              "-------------- *** Not find [DeleteItem Node] *** --------------\n");
    EXPECT_EQ(childNames(at({})), (std::vector<std::string>{"note", "note"})) << "the item went, the notes stay";
}

TEST_F(LayeredEventsTest, FirstParentExportsWorkOnTheFirstElementWhateverItIs) {
    // Created first, so this layer is the first element although its index is 5.
    CVelmorXML_POS_CreateXmlParentNode_Layer(path(), "5", "layer");
    CVelmorXML_POS_CreateXmlParentNode_128Bit(path(), "1", "bits");
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(path(), 5, 2, 1, 1, 4);
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(path(), 1, 9, 1, 1, 4);
    EXPECT_EQ(positions(1), (std::vector<int32_t>{0}));
    // Mark 9 is higher but belongs to the second parent, so it is not considered.
    EXPECT_EQ(CVelmorXML_POS_QueryLastMarkNum_128Bit(path(), 1, 0), 2);
    // Finds no mark 9 in the first element and therefore removes nothing.
    quietly([&] { return CVelmorXML_DeleteEventItem_128Bit_DelItem(path(), 9); });
    std::list<PosEventItemStu> items;
    EXPECT_TRUE(CVelmorXML_POS_InsertSelectAllEvents_128Bit(path(), 1, &items));
    EXPECT_EQ(items.size(), 1u) << "the item of the second parent stays";
}

TEST_F(LayeredEventsTest, FileIsWrittenOnExactlyThePathsThatWriteIt) {
    // The export returns nothing; the constant true fills the result column, so for these rows the
    // rewrite flag is the real check.
    auto add = [](const char* p, int32_t parent) {
        CVelmorXML_POS_AddEventItem_128Bit_AddItem(p, parent, 1, 1, 1, 4);
        return true;
    };
    // Adding rewrites the file even when no parent has the index. The query reads without writing
    // and gives 0 for a parent without items.
    expectWrites(
        "<P><event index=\"01\"/></P>",
        {
            {"add", [&](const char* p) { return add(p, 1); }, true, true},
            {"add, no parent", [&](const char* p) { return add(p, 2); }, true, true},
            {"mark", [](const char* p) { return CVelmorXML_POS_QueryLastMarkNum_128Bit(p, 0, 0) == 0; }, true, false},
        });
    // With no first element the mark query gives -1, which keeps this case apart from the 0 of an
    // empty parent. None of these calls writes.
    expectWrites(
        "<P/>",
        {
            {"delete, no parent",
             [](const char* p) { return quietly([&] { return CVelmorXML_DeleteEventItem_128Bit_DelItem(p, 1); }); },
             false, false},
            {"mark, no parent", [](const char* p) { return CVelmorXML_POS_QueryLastMarkNum_128Bit(p, 0, 0) == -1; },
             true, false},
            {"positions, no parent",
             [](const char* p) {
                 std::list<PosEventItemStu> items;
                 return CVelmorXML_POS_SelectAllEvents_128Bit(p, 0, &items);
             },
             false, false},
        });
    // Neither creating a parent nor adding an item brings a missing file into being.
    std::string missing = file("missing.xml");
    CVelmorXML_POS_CreateXmlParentNode_Layer(missing.c_str(), "1", "n");
    add(missing.c_str(), 1);
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
}

}  // namespace
