// A macro's events: adding, reading, deleting and updating the carriers of a
// mark, and moving them within the macro.
#include <functional>

#include "store/macro_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Order = std::vector<std::string>;

// Expected results use the same "mark:keyCode" notation as the input, so an order before and after
// a call can be compared directly. A mark may occur several times, and the differing key codes
// then tell its carriers apart.
class MacroEventsTest : public MacroTest {
protected:
    // One macro "1" named "M" whose events are given as "mark:keyCode".
    void makeMacro(const Order& order) {
        std::list<KeyOrMouseEventStu> list;
        for (const std::string& entry : order) {
            // Splits at the first colon: "a:4" becomes mark "a" and key code "4". An entry without
            // a colon would serve whole as both.
            std::string mark = entry.substr(0, entry.find(':'));
            list.push_back(event(mark.c_str(), entry.substr(entry.find(':') + 1).c_str()));
        }
        makeMacros({{"1", "M"}}, list);
    }
};

TEST_F(MacroEventsTest, AddAppendsItemsWithTheSixAttributesInListOrder) {
    makeMacro({"a:4"});
    // The arguments are mark, key code, delay, type and operateExplain, which is not the order of
    // the attributes in the file.
    KeyOrMouseEventStu mouse = event("b", "513", "25", "mouse", "down");
    std::strcpy(mouse.codeName, "Left Click Down");
    // The macro is addressed by its name here and by its index in the next call; both reach the
    // same one.
    EXPECT_TRUE(CVelmorXML_AddKeyOrMouseEventItem(macros(), {mouse, event("c", "6")}, "M"));
    EXPECT_TRUE(CVelmorXML_AddKeyOrMouseEventItem(macros(), {}, "1")) << "an empty list adds nothing";
    EXPECT_EQ(playOrder("1"), (Order{"a:4", "b:513", "c:6"}));
    Parsed parsed(macros());
    // The second item is the added mouse event; the pairs also fix the order in which the
    // attributes are written.
    EXPECT_EQ(attributes(parsed.profile()->FirstChildElement()->NextSiblingElement()),
              (Pairs{{"mark", "b"},
                     {"delay", "25"},
                     {"type", "mouse"},
                     {"keyCode", "513"},
                     {"codeName", "Left Click Down"},
                     {"operateExplain", "down"}}));
}

TEST_F(MacroEventsTest, SelectAppendsRecordsCutToTheirFieldsAndEmptyWhereAttributesAreMissing) {
    const std::string longText(100, 'v');
    // The attributes are out of the usual order and one is unknown, so reading must go by name.
    // The 100 characters are longer than the mark and delay fields.
    write(macros(), "<Macros><macro index=\"1\"><item keyCode=\"4\" other=\"x\" delay=\"" + longText + "\" mark=\"" +
                        longText + "\"/><item/></macro><macro index=\"2\"/></Macros>");
    std::list<KeyOrMouseEventStu> list(1);
    ASSERT_TRUE(CVelmorXML_SelectAllKeyOrMouseEvent(macros(), "1", &list));
    ASSERT_EQ(list.size(), 3u) << "appended after the caller's entry";
    const KeyOrMouseEventStu& first = *std::next(list.begin());
    // A field keeps its size less one for the terminator: 63 of 64 for the mark, 15 of 16 for the
    // delay.
    EXPECT_EQ(std::string(first.mark), std::string(63, 'v'));
    EXPECT_EQ(std::string(first.delay), std::string(15, 'v'));
    EXPECT_STREQ(first.keyCode, "4");
    EXPECT_STREQ(first.type, "");
    EXPECT_STREQ(first.operateExplain, "");
    KeyOrMouseEventStu empty{};
    // Compares the whole record, so leftovers of the previous item would show even behind a
    // terminator.
    EXPECT_EQ(std::memcmp(&list.back(), &empty, sizeof empty), 0) << "an item without attributes";
    EXPECT_TRUE(CVelmorXML_SelectAllKeyOrMouseEvent(macros(), "2", &list)) << "a macro without items";
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(MacroEventsTest, DeleteRemovesEveryCarrierOfTheMark) {
    // Puts another macro first, so the calls must find theirs by index or name and not take the
    // first one.
    makeMacros({{"0", "Other"}});
    CVelmorXML_CreateMacroXmlParentNode(macros(), "1", "M");
    CVelmorXML_AddKeyOrMouseEventItem(macros(), {event("a", "4"), event("b", "5"), event("a", "6"), event("c", "7")},
                                      "1");
    const char* const kNotFound = "-------------- *** Not find [DeleteItem Node] *** --------------\n";
    // Marks "a" on key codes 4 and 6 give two delete lines. The search then runs once more, finds
    // nothing and prints the closing line.
    std::string output = printed([&] { EXPECT_TRUE(CVelmorXML_DeleteEventItem(macros(), "M", "a")); });
    EXPECT_EQ(output,
              std::string("\n\n--------------DeleteItem delCondition;a\n--------------DeleteItem delCondition;a\n") +
                  kNotFound);
    EXPECT_EQ(playOrder("1"), (Order{"b:5", "c:7"}));

    // Deleting an absent mark returns true as well; the printed line is the sole sign that nothing
    // matched.
    output = printed([&] { EXPECT_TRUE(CVelmorXML_DeleteEventItem(macros(), "1", "none")); });
    EXPECT_EQ(output, std::string("\n\n") + kNotFound);
    EXPECT_EQ(playOrder("1"), (Order{"b:5", "c:7"}));
}

// occurrence 1 is the mark's second carrier, anything else its first; only
// delay, type, keyCode and codeName change.
TEST_F(MacroEventsTest, UpdateChangesTheAddressedCarrierInPlace) {
    struct Case {
        Order before;
        int32_t occurrence;
        Order after;
        bool notFound;
    };
    // The mark and the last argument are set to "ignored" so that they would show up in the file
    // if the update copied them.
    KeyOrMouseEventStu update = event("ignored", "9", "77", "mouse", "ignored");
    std::strcpy(update.codeName, "New");
    // Occurrence 2 does not reach for a third carrier but changes the first, like 0. Occurrence 1
    // with a single carrier does not fall back to it: nothing changes and the line is printed.
    for (const Case& c : {
             Case{{"a:4", "b:5", "a:6"}, 1, {"a:4", "b:5", "a:9"}, false},
             Case{{"a:4", "b:5", "a:6"}, 0, {"a:9", "b:5", "a:6"}, false},
             Case{{"a:4", "b:5", "a:6"}, 2, {"a:9", "b:5", "a:6"}, false},
             Case{{"b:5", "a:4"}, 1, {"b:5", "a:4"}, true},
         }) {
        SCOPED_TRACE(c.occurrence);
        makeMacro(c.before);
        std::string output =
            printed([&] { EXPECT_TRUE(CVelmorXML_UpdateEventItem(macros(), "1", "a", c.occurrence, update)); });
        EXPECT_EQ(output, c.notFound ? "\n-------------- *** Not find [UpDateItem Node] *** --------------\n" : "\n");
        EXPECT_EQ(playOrder("1"), c.after);
    }
    makeMacro({"a:4"});
    CVelmorXML_UpdateEventItem(macros(), "1", "a", 0, update);
    // The old mark and "down" survive from the original event, and the four changed values keep
    // their places among the attributes.
    EXPECT_EQ(attributes(Parsed(macros()).profile()->FirstChildElement()), (Pairs{{"mark", "a"},
                                                                                  {"delay", "77"},
                                                                                  {"type", "mouse"},
                                                                                  {"keyCode", "9"},
                                                                                  {"codeName", "New"},
                                                                                  {"operateExplain", "down"}}));
}

TEST_F(MacroEventsTest, MovesShiftOneCarrierByOnePlace) {
    struct Case {
        const char* name;
        Order before;
        int32_t direction;
        int32_t occurrence;
        Order after;
    };
    // Direction 1 moves up, 0 moves down and 5 moves nothing. Occurrence 0 means the first
    // carrier, 1 the second. When the first carrier already opens the macro and is to go up, the
    // next carrier moves instead: in a:4, b:5, a:6 it is a:6 that passes b:5. There is no such
    // substitute at the end, so the last item stays when moved down.
    for (const Case& c : {
             Case{"up", {"b:4", "a:5", "c:6"}, 1, 0, {"a:5", "b:4", "c:6"}},
             Case{"first item up: its second carrier moves", {"a:4", "b:5", "a:6"}, 1, 0, {"a:4", "a:6", "b:5"}},
             Case{"first item up, one carrier", {"a:4", "b:5"}, 1, 0, {"a:4", "b:5"}},
             Case{"second carrier up", {"b:4", "a:5", "c:6", "a:7"}, 1, 1, {"b:4", "a:5", "a:7", "c:6"}},
             Case{"second carrier up, the first opening the macro",
                  {"a:4", "b:5", "a:6", "a:7"},
                  1,
                  1,
                  {"a:4", "a:6", "b:5", "a:7"}},
             Case{"down", {"a:4", "b:5", "c:6"}, 0, 0, {"b:5", "a:4", "c:6"}},
             Case{"second carrier down", {"a:4", "a:5", "c:6"}, 0, 1, {"a:4", "c:6", "a:5"}},
             Case{"last item down", {"b:4", "a:5"}, 0, 0, {"b:4", "a:5"}},
             Case{"no second carrier", {"b:4", "a:5"}, 1, 1, {"b:4", "a:5"}},
             Case{"direction 5", {"b:4", "a:5"}, 5, 0, {"b:4", "a:5"}},
         }) {
        SCOPED_TRACE(c.name);
        // Each row starts from its own order, as the move changes the file.
        makeMacro(c.before);
        CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "1", "a", c.direction, c.occurrence);
        EXPECT_EQ(playOrder("1"), c.after);
    }
}

TEST_F(MacroEventsTest, AMovedItemKeepsItsAttributesAndEveryMoveRewritesTheFile) {
    const char* const kFile =
        "<Macros><macro index=\"1\"><item mark=\"b\"/><item mark=\"a\" z=\"1\" delay=\"5\"/></macro></Macros>";
    write(macros(), kFile);
    // Direction 5 moves nothing, yet the compact text comes back in standard print, so the file
    // was written all the same.
    CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "1", "a", 5, 0);
    EXPECT_EQ(read(macros()),
              "<Macros>\n    <macro index=\"1\">\n        <item mark=\"b\" />\n"
              "        <item mark=\"a\" z=\"1\" delay=\"5\" />\n    </macro>\n</Macros>\n");
    CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "1", "a", 1, 0);
    // The unknown attribute z and the original order survive, which would fail if the move rebuilt
    // the item from the six known fields.
    EXPECT_EQ(attributes(Parsed(macros()).profile()->FirstChildElement()),
              (Pairs{{"mark", "a"}, {"z", "1"}, {"delay", "5"}}));
}

}  // namespace
