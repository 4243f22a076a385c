// The macro file's macros: lookups, the directory, the node record, and when
// each export writes the file or prints.
#include <functional>

#include "store/macro_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class MacroFileTest : public MacroTest {};

// Creating does not look for an index already in use: both macros with index 1 stay in the file,
// in the order of the calls. Comparing ordered pairs also fixes the order of the attributes, which
// other exports depend on, since the node record takes its name from the attribute after the one
// that matched.
TEST_F(MacroFileTest, CreateAppendsIndexThenNameAndKeepsDuplicates) {
    makeMacros({{"1", "One"}, {"1", "Again"}});
    Parsed parsed(macros());
    EXPECT_EQ(attributes(parsed.profile(0)), (Pairs{{"index", "1"}, {"name", "One"}}));
    EXPECT_EQ(attributes(parsed.profile(1)), (Pairs{{"index", "1"}, {"name", "Again"}}));
    EXPECT_EQ(std::string(parsed.profile(1)->Value()), "macro");

    const std::string missing = file("missing.xml");
    CVelmorXML_CreateMacroXmlParentNode(missing.c_str(), "1", "One");
    EXPECT_NE(access(missing.c_str(), F_OK), 0) << "no root, no file";
}

// Every export but the move finds a macro by any of its values, the first in
// the file winning; the move finds it by `index` alone.
TEST_F(MacroFileTest, LookupsByIndexAndByNameAndTheMoveByIndexOnly) {
    // Wraps exports of different signatures as one call from path and key to a bool, so that the
    // same keys can be tried on each. Plain functions fit as they are; the lambdas bind the extra
    // arguments. The captured record and list are shared between cases, which does no harm because
    // only the bool is checked.
    struct Case {
        const char* name;
        std::function<bool(const char* path, const char* key)> found;
    };
    const KeyOrMouseEventStu update = event("m", "5");
    MacroNodeStu node{};
    std::list<KeyOrMouseEventStu> list;
    for (const Case& c : {
             Case{"IsExistenceSelectMacroNode", CVelmorXML_IsExistenceSelectMacroNode},
             Case{"IsExistenceSelectMacroNodeLikeName", CVelmorXML_IsExistenceSelectMacroNodeLikeName},
             Case{"SelectMacroNodeStuDataInfo",
                  [&](const char*p, const char*k) { return CVelmorXML_SelectMacroNodeStuDataInfo(p, k, &node); }},
             Case{"SelectAllKeyOrMouseEvent",
                  [&](const char*p, const char*k) { return CVelmorXML_SelectAllKeyOrMouseEvent(p, k, &list); }},
             Case{"AddKeyOrMouseEventItem",
                  [&](const char*p, const char*k) { return CVelmorXML_AddKeyOrMouseEventItem(p, {update}, k); }},
             Case{"DeleteEventItem", [&](const char*p, const char*k) { return CVelmorXML_DeleteEventItem(p, k, "m"); }},
             Case{"UpdateEventItem",
                  [&](const char*p, const char*k) { return CVelmorXML_UpdateEventItem(p, k, "m", 0, update); }},
             Case{"ModifyMacroNodeName",
                  [&](const char*p, const char*k) { return CVelmorXML_ModifyMacroNodeName(p, k, "Renamed"); }},
             Case{"DeleteMacroNode", CVelmorXML_DeleteMacroNode},
         }) {
        SCOPED_TRACE(c.name);
        // The file is built anew for each key because some cases change the macro they find: once
        // DeleteMacroNode has removed it by "6", the key "Six" would have nothing left to match.
        // The wanted macro is the second of two, so a search that looked only at the first would
        // fail.
        for (const char* key : {"6", "Six"}) {
            makeMacros({{"5", "Five"}, {"6", "Six"}}, {event("m", "4")});
            EXPECT_TRUE(c.found(macros(), key)) << key;
        }
        // These run on whatever the last successful call left behind, where no macro carries the
        // value "7". A null key has to come back as false as well, without a crash.
        EXPECT_FALSE(c.found(macros(), "7"));
        EXPECT_FALSE(c.found(macros(), nullptr));
    }

    // The first macro carrying the value wins, whichever attribute holds it.
    makeMacros({{"1", "2"}, {"2", "Two"}});
    // The key "2" is the name of the macro with index 1, which comes first in the file, so that
    // one is renamed. A search that tried index values before names would have renamed "Two"
    // instead.
    ASSERT_TRUE(CVelmorXML_ModifyMacroNodeName(macros(), "2", "Renamed"));
    EXPECT_EQ(attributes(Parsed(macros()).profile(0)), (Pairs{{"index", "1"}, {"name", "Renamed"}}));

    // Both macros get the same two events. The same move is tried first by name and then by index,
    // so the key alone explains the different results.
    makeMacros({{"5", "Five"}, {"6", "Six"}}, {event("a", "4"), event("b", "5")});
    CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "Six", "b", 1, 0);
    EXPECT_EQ(playOrder("6"), (std::vector<std::string>{"a:4", "b:5"})) << "a name does not find the macro to move";
    CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "6", "b", 1, 0);
    EXPECT_EQ(playOrder("6"), (std::vector<std::string>{"b:5", "a:4"}));
    // Macro 5 also holds an event marked b at position 1, so its unchanged order shows that the
    // move stays inside the macro it was given.
    EXPECT_EQ(playOrder("5"), (std::vector<std::string>{"a:4", "b:5"}));
}

// A file in no standard print, so that every rewrite shows.
constexpr char kBareMacros[] = "<Macros><macro index=\"1\" name=\"a\"><item mark=\"m\"/></macro></Macros>";
// The same elements after a load and a save: four-space indentation, a space before the closing
// slash and a final line end. The comparison is byte for byte, so a save shows even when no
// element was changed.
constexpr char kBareMacrosRewritten[] =
    "<Macros>\n    <macro index=\"1\" name=\"a\">\n        <item mark=\"m\" />\n    </macro>\n</Macros>\n";

// A macro that is not found still rewrites the file for some exports; a file
// without a root is never written.
TEST_F(MacroFileTest, MissingMacroRewritesTheFileOnlyWhereItShould) {
    struct Case {
        const char* name;
        std::function<void(const char* path, const char* key)> run;
        // True for exports that save after a failed search, false for those that return without
        // touching the file.
        bool rewritesWhenMissing;
    };
    const KeyOrMouseEventStu update = event("m", "5");
    for (const Case& c : {
             Case{"AddKeyOrMouseEventItem",
                  [&](const char*p, const char*k) { EXPECT_FALSE(CVelmorXML_AddKeyOrMouseEventItem(p, {update}, k)); },
                  true},
             Case{"DeleteMacroNode", [](const char*p, const char*k) { EXPECT_FALSE(CVelmorXML_DeleteMacroNode(p, k)); },
                  true},
             Case{"ModifyMacroNodeName",
                  [](const char*p, const char*k) { EXPECT_FALSE(CVelmorXML_ModifyMacroNodeName(p, k, "x")); }, true},
             Case{"MacroEventItemUpOrDownOperate",
                  [](const char*p, const char*k) { CVelmorXML_MacroEventItemUpOrDownOperate(p, k, "m", 0, 0); }, true},
             Case{"DeleteEventItem",
                  [](const char*p, const char*k) { EXPECT_FALSE(CVelmorXML_DeleteEventItem(p, k, "m")); }, false},
             Case{"UpdateEventItem",
                  [&](const char*p, const char*k) { EXPECT_FALSE(CVelmorXML_UpdateEventItem(p, k, "m", 0, update)); },
                  false},
             Case{"queries",
                  [](const char*p, const char*k) {
                      // The queries share one case because none of them may save. The directory
                      // takes no key, but it belongs here since it reads the same file.
                      MacroNodeStu node{};
                      std::list<KeyOrMouseEventStu> list;
                      Pairs directory;
                      EXPECT_FALSE(CVelmorXML_SelectMacroNodeStuDataInfo(p, k, &node));
                      EXPECT_FALSE(CVelmorXML_SelectAllKeyOrMouseEvent(p, k, &list));
                      EXPECT_FALSE(CVelmorXML_IsExistenceSelectMacroNode(p, k));
                      CVelmorXML_SelectMacroAllNodes(p, &directory);
                  },
                  false},
         }) {
        SCOPED_TRACE(c.name);
        write(macros(), kBareMacros);
        // The file holds only macro 1, so the key "9" takes the calls that search for a macro to
        // their not-found end.
        c.run(macros(), "9");
        EXPECT_EQ(read(macros()), c.rewritesWhenMissing ? kBareMacrosRewritten : kBareMacros);
        // An empty file, a declaration without a root and unclosed tags. The last one does contain
        // index 9, so an export that went on with a partly parsed document could find the macro
        // and save over the text. The bytes must stay as they were even for exports that rewrite
        // when the macro is missing.
        for (const char* unusable : {"", "<?xml version=\"1.0\" ?>", "<Macros><macro index=\"9\">"}) {
            write(macros(), unusable);
            c.run(macros(), "9");
            EXPECT_EQ(read(macros()), unusable);
        }
    }
}

// One key reaches two different macros in turn: the deletion takes B, the first with index 2,
// which leaves C as the first match for the rename. Macro 1 is not touched.
TEST_F(MacroFileTest, DeleteAndRenameActOnTheFirstMatchOnly) {
    makeMacros({{"1", "A"}, {"2", "B"}, {"2", "C"}});
    EXPECT_TRUE(CVelmorXML_DeleteMacroNode(macros(), "2"));
    EXPECT_TRUE(CVelmorXML_ModifyMacroNodeName(macros(), "2", "Renamed"));
    Pairs directory;
    CVelmorXML_SelectMacroAllNodes(macros(), &directory);
    EXPECT_EQ(directory, (Pairs{{"1", "A"}, {"2", "Renamed"}}));
}

TEST_F(MacroFileTest, DirectoryIsInNumericOrderAndTheFirstOfAnIndexWins) {
    makeMacros({{"10", "Ten"}, {"9", "Nine"}, {"2", "Two"}, {"9", "Second nine"}});
    CVelmorXML_CreateMacroXmlParentNode(macros(), std::string(100, 'x').c_str(), "Long");
    // The stale entry must be gone after the call, which shows that a successful listing replaces
    // what the caller's container held.
    Pairs directory{{"stale", "entry"}};
    const std::string output = printed([&] { CVelmorXML_SelectMacroAllNodes(macros(), &directory); });
    // Sorted as text, "10" would stand before "2"; as numbers the order is 0, 2, 9, 10. Of the two
    // macros with index 9 the earlier one, "Nine", is kept.
    EXPECT_EQ(directory, (Pairs{{std::string(63, 'x'), "Long"}, {"2", "Two"}, {"9", "Nine"}, {"10", "Ten"}}))
        << "an index without digits counts as 0 and is cut to 63 characters";
    // The printed lines follow the file, not the sorted result: 10 comes first, the second 9 is
    // still listed, and the long index appears with all 100 characters.
    EXPECT_EQ(output,
              "\n---------------- [SelectAllNodes] ----------------\n"
              "index:10 name:Ten \nindex:9 name:Nine \nindex:2 name:Two \nindex:9 name:Second nine \n"
              "index:" +
                  std::string(100, 'x') + " name:Long \n");

    // A file that cannot be loaded prints no heading and does not clear the directory, so the four
    // entries of the call above are still there.
    const std::string missing = file("missing.xml");
    EXPECT_EQ(printed([&] { CVelmorXML_SelectMacroAllNodes(missing.c_str(), &directory); }), "");
    EXPECT_EQ(directory.size(), 4u) << "left as it was";
}

// The record's index is the number of the value that matched the key, its
// name the value of the attribute after it.
TEST_F(MacroFileTest, NodeRecordTakesTheMatchedValueAndTheFollowingAttribute) {
    struct Case {
        const char* key;
        int32_t index;
        std::string name;
    };
    const std::string longName(300, 'n');
    write(macros(),
          "<Macros><macro index=\"3\" name=\"Three\" extra=\"x\"/><macro name=\"7\" index=\"9\"/>"
          "<macro index=\"12\" name=\"" +
              longName + "\"/></Macros>");
    // The key "Three" matches a name, so the index is the number read from "Three", which is 0,
    // and the name is the next value, "x". The key "x" is the last attribute, so nothing follows
    // and the name is empty. In the second macro `name` stands first, so "7" gives index 7 and the
    // name "9". The 300-character name comes back as 255 characters.
    for (const Case& c : {
             Case{"3", 3, "Three"},
             Case{"Three", 0, "x"},
             Case{"x", 0, ""},
             Case{"7", 7, "9"},
             Case{"9", 9, ""},
             Case{"12", 12, std::string(255, 'n')},
         }) {
        SCOPED_TRACE(c.key);
        MacroNodeStu node;
        // Filling the record with a visible character exposes a missing terminator or a field left
        // unwritten, which zeroed memory would hide.
        std::memset(&node, '#', sizeof node);
        ASSERT_TRUE(CVelmorXML_SelectMacroNodeStuDataInfo(macros(), c.key, &node));
        EXPECT_EQ(node.index, c.index);
        EXPECT_EQ(std::string(node.name), c.name);
    }
    MacroNodeStu node;
    std::memset(&node, '#', sizeof node);
    // A failed search must leave the caller's record as it was, so its bytes are compared with a
    // copy taken beforehand.
    const MacroNodeStu before = node;
    EXPECT_FALSE(CVelmorXML_SelectMacroNodeStuDataInfo(macros(), "4", &node));
    EXPECT_EQ(std::memcmp(&node, &before, sizeof node), 0);
    // Macro 3 exists, so the false result comes from the null record alone.
    EXPECT_FALSE(CVelmorXML_SelectMacroNodeStuDataInfo(macros(), "3", nullptr));
}

// These lookups print one line end for each macro they visit and stop at the match: "2" gives two,
// while "9" passes all three macros and gives three.
TEST_F(MacroFileTest, LookupsPrintWhatTheyVisit) {
    makeMacros({{"1", "A"}, {"2", "B"}, {"3", "C"}}, {event("m", "4")});
    const KeyOrMouseEventStu update = event("m", "5");
    MacroNodeStu node{};
    std::list<KeyOrMouseEventStu> list;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string output;
    };
    const char* const kNoUpdate = "-------------- *** Not find [UpDateItem Node] *** --------------\n";
    // The cases share one file and run in order. The rename writes back the same name, and the
    // deletion removes the macro 4 that the creation added. UpdateEventItem finds macro 2 after
    // two visits, then reports the unknown mark; the event it passes over adds no line end.
    // SelectAllKeyOrMouseEvent prints index and name instead of a bare line end.
    for (const Case& c : {
             Case{"IsExistenceSelectMacroNode", [&] { CVelmorXML_IsExistenceSelectMacroNode(macros(), "2"); }, "\n\n"},
             Case{"IsExistenceSelectMacroNodeLikeName",
                  [&] { CVelmorXML_IsExistenceSelectMacroNodeLikeName(macros(), "9"); }, "\n\n\n"},
             Case{"SelectMacroNodeStuDataInfo", [&] { CVelmorXML_SelectMacroNodeStuDataInfo(macros(), "C", &node); },
                  "\n\n\n"},
             Case{"ModifyMacroNodeName", [&] { CVelmorXML_ModifyMacroNodeName(macros(), "A", "A"); }, "\n"},
             Case{"MacroEventItemUpOrDownOperate",
                  [&] { CVelmorXML_MacroEventItemUpOrDownOperate(macros(), "2", "m", 0, 0); }, "\n\n"},
             Case{"UpdateEventItem", [&] { CVelmorXML_UpdateEventItem(macros(), "2", "none", 0, update); },
                  std::string("\n\n") + kNoUpdate},
             Case{"SelectAllKeyOrMouseEvent", [&] { CVelmorXML_SelectAllKeyOrMouseEvent(macros(), "B", &list); },
                  "index:1 name:A \nindex:2 name:B \n"},
             Case{"CreateMacroXmlParentNode", [&] { CVelmorXML_CreateMacroXmlParentNode(macros(), "4", "D"); }, ""},
             Case{"AddKeyOrMouseEventItem", [&] { CVelmorXML_AddKeyOrMouseEventItem(macros(), {update}, "3"); }, ""},
             Case{"DeleteMacroNode", [&] { CVelmorXML_DeleteMacroNode(macros(), "4"); }, ""},
         }) {
        EXPECT_EQ(printed(c.call), c.output) << c.name;
    }
}

}  // namespace
