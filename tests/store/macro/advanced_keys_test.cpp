/*
 * Checks the calls that store advanced keys in an XML file, where each of three kinds has a
 * section of its own and a separate element holds four stroke values. A test starts from a file
 * with empty sections, or writes its own text over it, changes the file through the exported
 * calls, and then looks at the result twice over: through the calls that read it back and through
 * the attributes in the file itself. The later tests turn to the file as a whole: which outcomes
 * write it, and that malformed, missing or unwritable files are left alone. The POSIX headers
 * serve the last test, which forks a child under a file size limit.
 */
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <cstring>

#include "store/macro/advanced_store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Whole-file comparisons are byte for byte, so the space before ?> and the line break count.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
// Printed by a delete whose section exists but holds no item of the given index; a delete that
// succeeds prints nothing.
constexpr char kNotFound[] = "-------------- *** Not find [DeleteItem Node] *** --------------\n";

// Gives every test a file with the three empty sections in the order DKS, MT, TGL, followed by the
// stroke values. Tests rely on that order when they address a section by its position.
class AdvancedKeysTest : public AdvancedStoreTest {
protected:
    // The order matters: the first call writes a file with an empty root, and the second only adds
    // sections to a file that is already there, as it neither creates a missing file nor repairs a
    // malformed one.
    void SetUp() override {
        AdvancedStoreTest::SetUp();
        CVelmorXML_SeniorKey_CreateXMLFile(path());
        CVelmorXML_SeniorKey_CreateProFileXmlParentNode(path());
    }

    // Every field set, each number distinct, so a field in the wrong
    // attribute shows.
    static SeniorKeyInfoStu key(int32_t index, const char* name) {
        // Zeroed first, so the text fields are terminated and padded with zeros. The copies below
        // check no lengths: name must be shorter than its field.
        SeniorKeyInfoStu k{};
        k.index = index;
        std::strcpy(k.name, name);
        // No kind has the number 99. The kind travels as a separate argument, and since the
        // listing later reports 1, 2 and 3, a stored or returned 99 would show that this field had
        // been used.
        k.keyType = 99;
        std::strcpy(k.keyCode1, "4");
        std::strcpy(k.keyCode2, "5");
        std::strcpy(k.keyCode3, "6");
        std::strcpy(k.keyCode4, "7");
        // The order here fixes the numbers the tests expect: the sixteen K fields get 10 to 25,
        // Value1 to Value4 get 26 to 29, ValueTime 30 and status 31. Moving or inserting an entry
        // shifts all that follow it.
        int32_t* numbers[] = {&k.K1A,    &k.K2A,    &k.K3A,    &k.K4A,    &k.K1B,       &k.K2B,   &k.K3B, &k.K4B,
                              &k.K1C,    &k.K2C,    &k.K3C,    &k.K4C,    &k.K1D,       &k.K2D,   &k.K3D, &k.K4D,
                              &k.Value1, &k.Value2, &k.Value3, &k.Value4, &k.ValueTime, &k.status};
        int32_t value = 10;
        for (int32_t* number : numbers) *number = value++;
        return k;
    }

    // Lists the keys of all sections and checks the call's result against expected. The list is
    // returned even when the call fails, because a listing that stops halfway keeps the keys it
    // has already found.
    std::list<SeniorKeyInfoStu> listQuietly(bool expected = true) {
        std::list<SeniorKeyInfoStu> keys;
        EXPECT_EQ(quietly([&] { return CVelmorXML_SeniorKey_SelectAllInfoItem(path(), &keys); }), expected);
        return keys;
    }

    // Counts from 0 while kinds count from 1, so the section of kind 3 is section(2).
    TiXmlElement* section(int n) { return at({}, n); }
};

TEST_F(AdvancedKeysTest, NewFileAndSectionsInStandardPrint) {
    EXPECT_EQ(read(path()), std::string(kDeclaration) +
                                "<Parameters>\n"
                                "    <configDKS name=\"SeniorKeyDKS\" keyType=\"1\" />\n"
                                "    <configMT name=\"SeniorKeyMT\" keyType=\"2\" />\n"
                                "    <configTGL name=\"SeniorKeyTGL\" keyType=\"3\" />\n"
                                "    <strokeNum>\n"
                                "        <DKSValue Value1=\"15\" Value2=\"36\" Value3=\"36\" Value4=\"15\" />\n"
                                "    </strokeNum>\n"
                                "</Parameters>\n");
    // Zeroed, so 15, 36, 36 and 15 can only have come from the file.
    DKSStrokeStu stroke{};
    EXPECT_TRUE(CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(path(), &stroke));
    EXPECT_EQ(std::vector<int32_t>({stroke.Value1, stroke.Value2, stroke.Value3, stroke.Value4}),
              std::vector<int32_t>({15, 36, 36, 15}));

    // Puts something into the file first; without it the next check could not tell a replaced root
    // from one that was kept.
    CVelmorXML_SeniorKey_AddInfoItem(path(), 1, key(1, "k"));
    CVelmorXML_SeniorKey_CreateXMLFile(path());
    EXPECT_EQ(read(path()), std::string(kDeclaration) + "<Parameters />\n") << "the old file is replaced";
    CVelmorXML_SnapTap_CreateXMLFile(file("snaptap.xml").c_str());
    EXPECT_EQ(read(file("snaptap.xml")), read(path()));
}

TEST_F(AdvancedKeysTest, EachKindWritesAndReadsExactlyItsAttributes) {
    struct Case {
        int32_t kind;
        Pairs attributes;
    };
    // The pairs are in file order, which the comparison checks too. For kind 1 every key code is
    // followed by its own four numbers: keyCode2 comes before K1B to K4B, which are 14 to 17. The
    // record handed in has all fields set, so the short lists of kinds 2 and 3 also show that
    // foreign fields are not written.
    const Case cases[] = {
        {1,
         {{"index", "1"},    {"name", "dks"},   {"keyCode1", "4"}, {"K1A", "10"}, {"K2A", "11"},    {"K3A", "12"},
          {"K4A", "13"},     {"keyCode2", "5"}, {"K1B", "14"},     {"K2B", "15"}, {"K3B", "16"},    {"K4B", "17"},
          {"keyCode3", "6"}, {"K1C", "18"},     {"K2C", "19"},     {"K3C", "20"}, {"K4C", "21"},    {"keyCode4", "7"},
          {"K1D", "22"},     {"K2D", "23"},     {"K3D", "24"},     {"K4D", "25"}, {"Value1", "26"}, {"Value2", "27"},
          {"Value3", "28"},  {"Value4", "29"}}},
        {2, {{"index", "2"}, {"name", "mt"}, {"keyCode1", "4"}, {"keyCode2", "5"}, {"ValueTime", "30"}}},
        {3, {{"index", "3"}, {"name", "tgl"}, {"keyCode1", "4"}, {"status", "31"}}},
    };
    for (const Case& c : cases) {
        // The kind doubles as the index, and attributes[1] is the name pair, so record and
        // expectation share one source for the name.
        EXPECT_TRUE(CVelmorXML_SeniorKey_AddInfoItem(path(), c.kind, key(c.kind, c.attributes[1].second.c_str())));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TiXmlElement* item = section(c.kind - 1)->FirstChildElement();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(attributes(item), c.attributes);
    }

    std::list<SeniorKeyInfoStu> keys = listQuietly();
    // The listing goes through the sections in the order DKS, MT, TGL, so the iterator below meets
    // kinds 1, 2 and 3 in turn.
    ASSERT_EQ(keys.size(), 3u);
    auto k = keys.begin();
    EXPECT_EQ(k->keyType, 1);
    EXPECT_STREQ(k->keyCode4, "7");
    EXPECT_EQ(k->K4D, 25);
    EXPECT_EQ(k->Value4, 29);
    // The record that was added had 30 here. A DKS item has no such attribute, so the listed field
    // stays 0.
    EXPECT_EQ(k->ValueTime, 0) << "not a field of its kind";
    ++k;
    EXPECT_EQ(k->keyType, 2);
    EXPECT_STREQ(k->name, "mt");
    EXPECT_STREQ(k->keyCode2, "5");
    EXPECT_STREQ(k->keyCode3, "");
    EXPECT_EQ(k->K1A, 0);
    EXPECT_EQ(k->ValueTime, 30);
    ++k;
    EXPECT_EQ(k->keyType, 3);
    EXPECT_STREQ(k->keyCode2, "");
    EXPECT_EQ(k->status, 31);
    EXPECT_EQ(k->Value1, 0);
}

TEST_F(AdvancedKeysTest, DuplicateIndexesAreKeptAndChangesActOnTheFirst) {
    CVelmorXML_SeniorKey_AddInfoItem(path(), 2, key(5, "first"));
    CVelmorXML_SeniorKey_AddInfoItem(path(), 2, key(5, "second"));
    // Same index as both stored keys, with a name and time that neither has, so the listing shows
    // which of the two was changed.
    SeniorKeyInfoStu changed = key(5, "changed");
    changed.ValueTime = 500;
    EXPECT_TRUE(CVelmorXML_SeniorKey_ModifyInfoItem(path(), 2, changed));
    std::list<SeniorKeyInfoStu> keys = listQuietly();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_STREQ(keys.front().name, "changed");
    EXPECT_EQ(keys.front().ValueTime, 500);
    EXPECT_STREQ(keys.back().name, "second");

    EXPECT_TRUE(CVelmorXML_SeniorKey_DeleteInfoItem(path(), 2, 5));
    keys = listQuietly();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_STREQ(keys.front().name, "second");
    // One delete removes one item: the second key with index 5 is still found.
    EXPECT_TRUE(quietly([&] { return CVelmorXML_SeniorKey_isInfoItemHave(path(), 5); }));
}

TEST_F(AdvancedKeysTest, KeysAreFoundByTheNumberOfTheirIndex) {
    // As text, 007 differs from 7, so only a comparison by number finds this item. The other two
    // sections are absent, which does not hinder a change that names its kind.
    write(path(),
          "<Parameters><configMT name=\"SeniorKeyMT\"><item index=\"007\" name=\"a\" keyCode1=\"1\"/></configMT>"
          "</Parameters>");
    EXPECT_TRUE(CVelmorXML_SeniorKey_ModifyInfoItem(path(), 2, key(7, "b")));
    EXPECT_EQ(attributes(at({"item"})),
              (Pairs{{"index", "7"}, {"name", "b"}, {"keyCode1", "4"}, {"keyCode2", "5"}, {"ValueTime", "30"}}))
        << "changed in place, the missing ones appended";
}

// Only `item` elements are keys: another element in a section, such as a note
// left by hand, is neither listed nor found, changed or deleted.
TEST_F(AdvancedKeysTest, OnlyItemElementsAreKeys) {
    // Index 5 belongs to a note alone and must count as absent. Index 6 belongs to an item and to
    // a note after it, so deleting 6 must take the item and leave both notes.
    write(path(), "<Parameters><configDKS name=\"SeniorKeyDKS\" keyType=\"1\">"
                  "<note index=\"5\" name=\"hand\"/><item index=\"6\" name=\"six\"/><note index=\"6\"/>"
                  "</configDKS><configMT name=\"SeniorKeyMT\"/><configTGL name=\"SeniorKeyTGL\"/></Parameters>");
    std::list<SeniorKeyInfoStu> keys = listQuietly();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front().index, 6);
    EXPECT_FALSE(quietly([&] { return CVelmorXML_SeniorKey_isInfoItemHave(path(), 5); }));
    EXPECT_TRUE(quietly([&] { return CVelmorXML_SeniorKey_isInfoItemHave(path(), 6); }));
    EXPECT_FALSE(CVelmorXML_SeniorKey_ModifyInfoItem(path(), 1, key(5, "changed")));
    EXPECT_FALSE(quietly([&] { return CVelmorXML_SeniorKey_DeleteInfoItem(path(), 1, 5); }));
    EXPECT_EQ(attributes(at({"note"})), (Pairs{{"index", "5"}, {"name", "hand"}}));
    EXPECT_TRUE(CVelmorXML_SeniorKey_DeleteInfoItem(path(), 1, 6));
    EXPECT_EQ(childNames(section(0)), (std::vector<std::string>{"note", "note"})) << "the item went, the notes stay";
}

TEST_F(AdvancedKeysTest, DeletingAMissingIndexPrintsTheLineAndKeepsTheItems) {
    CVelmorXML_SeniorKey_AddInfoItem(path(), 3, key(1, "t"));
    const std::string before = read(path());
    // The result is checked inside the lambda, because printed hands back the output and not what
    // the call returned.
    EXPECT_EQ(printed([&] { EXPECT_FALSE(CVelmorXML_SeniorKey_DeleteInfoItem(path(), 3, 2)); }), kNotFound);
    EXPECT_EQ(read(path()), before);
    // The TGL key with index 1 is still in the file; the delete looks only in the section of the
    // kind it is given, here DKS.
    EXPECT_EQ(printed([&] { EXPECT_FALSE(CVelmorXML_SeniorKey_DeleteInfoItem(path(), 1, 1)); }), kNotFound)
        << "index 1 is in another section";
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_SeniorKey_DeleteInfoItem(path(), 3, 1)); }), "");
}

TEST_F(AdvancedKeysTest, AMissingSectionEndsTheQueriesOverAllSections) {
    CVelmorXML_SeniorKey_AddInfoItem(path(), 1, key(1, "d"));
    CVelmorXML_SeniorKey_AddInfoItem(path(), 2, key(2, "m"));
    {
        // Takes out the TGL section, the third. The block ends the parsed copy before the calls
        // below open the file again.
        Parsed file(path());
        file.root()->RemoveChild(file.profile(2));
        file.document.SaveFile();
    }
    std::list<SeniorKeyInfoStu> keys = listQuietly(false);
    ASSERT_EQ(keys.size(), 2u) << "the DKS and MT keys stay in the list";
    EXPECT_STREQ(keys.back().name, "m");

    {
        Parsed file(path());
        // With DKS gone as well, the walk stops at its first section and never reaches MT, whose
        // key is still in the file. A false result therefore means either that no key has the
        // index or that a section is missing.
        file.root()->RemoveChild(file.profile(0));
        file.document.SaveFile();
    }
    EXPECT_TRUE(listQuietly(false).empty());
    EXPECT_FALSE(quietly([&] { return CVelmorXML_SeniorKey_isInfoItemHave(path(), 2); })) << "an MT index";
}

TEST_F(AdvancedKeysTest, QueriesOverAllSectionsPrintEachSearch) {
    CVelmorXML_SeniorKey_AddInfoItem(path(), 2, key(4, "m"));
    std::list<SeniorKeyInfoStu> keys;
    // Each section is looked up from the start of the root, and the lookup prints the attributes
    // it compares up to the match. Finding MT thus prints both attributes of DKS and a line break,
    // then the name of MT, where it stops. The listing makes three such lookups.
    EXPECT_EQ(printed([&] { CVelmorXML_SeniorKey_SelectAllInfoItem(path(), &keys); }),
              "name:SeniorKeyDKS \n"
              "name:SeniorKeyDKS keyType:1 \nname:SeniorKeyMT \n"
              "name:SeniorKeyDKS keyType:1 \nname:SeniorKeyMT keyType:2 \nname:SeniorKeyTGL \n");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(CVelmorXML_SeniorKey_isInfoItemHave(path(), 4)); }),
              "name:SeniorKeyDKS \n"
              "name:SeniorKeyDKS keyType:1 \nname:SeniorKeyMT \n")
        << "the walk ends at the key";
    EXPECT_FALSE(quietly([&] { return CVelmorXML_SeniorKey_isInfoItemHave(path(), 5); }));
}

TEST_F(AdvancedKeysTest, SectionsAreFoundByTheValueOfAnyAttribute) {
    // Neither the element's name nor the attribute's name is the usual one; the value alone
    // identifies the section.
    write(path(), "<Parameters><keys kind=\"SeniorKeyTGL\" /></Parameters>");
    EXPECT_TRUE(CVelmorXML_SeniorKey_AddInfoItem(path(), 3, key(1, "t")));
    EXPECT_EQ(attributes(at({"item"})), (Pairs{{"index", "1"}, {"name", "t"}, {"keyCode1", "4"}, {"status", "31"}}));
}

TEST_F(AdvancedKeysTest, StrokeValuesMissingFromTheFileKeepTheCallersValues) {
    write(path(), "<Parameters><strokeNum><DKSValue Value2=\"8\" Value4=\"x\" /></strokeNum></Parameters>");
    // Value1 and Value3 are missing from the file and keep the caller's 1 and 3. Value2 becomes 8.
    // Value4 is present but not a number, so it is overwritten with 0 and does not keep the 4.
    DKSStrokeStu stroke{1, 2, 3, 4};
    EXPECT_TRUE(CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(path(), &stroke));
    EXPECT_EQ(std::vector<int32_t>({stroke.Value1, stroke.Value2, stroke.Value3, stroke.Value4}),
              std::vector<int32_t>({1, 8, 3, 0}));
    EXPECT_TRUE(CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(path(), -1, 20, 30, 40));
    // Attributes already there keep their places, Value2 and then Value4; the missing ones are
    // appended behind them.
    EXPECT_EQ(attributes(at({"DKSValue"})),
              (Pairs{{"Value2", "20"}, {"Value4", "40"}, {"Value1", "-1"}, {"Value3", "30"}}));
}

TEST_F(AdvancedKeysTest, LongTextsAreCutToTheRecordsFields) {
    SeniorKeyInfoStu k = key(1, "");
    // Writing stops at the field's size, so a name that fills all 256 bytes is stored whole.
    // Reading keeps the last byte for the terminator, so at most 255 characters come back, and 15
    // for a key code.
    std::memset(k.name, 'n', sizeof k.name);  // no terminator
    std::memset(k.keyCode1, '9', sizeof k.keyCode1);
    EXPECT_TRUE(CVelmorXML_SeniorKey_AddInfoItem(path(), 3, k));
    EXPECT_EQ(std::string(at({"item"}, 2)->Attribute("name")), std::string(256, 'n'));
    // All three sections are needed here, even though two are empty: the listing would otherwise
    // report failure.
    write(path(),
          "<Parameters><c name=\"SeniorKeyDKS\"/><c name=\"SeniorKeyMT\"/><c name=\"SeniorKeyTGL\">"
          "<item index=\"1\" name=\"" +
              std::string(300, 'n') + "\" keyCode1=\"" + std::string(20, '9') + "\"/></c></Parameters>");
    std::list<SeniorKeyInfoStu> keys = listQuietly();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(std::string(keys.front().name), std::string(255, 'n'));
    EXPECT_EQ(std::string(keys.front().keyCode1), std::string(15, '9'));
}

TEST_F(AdvancedKeysTest, FileIsWrittenOnExactlyThePathsThatWriteIt) {
    // No MT section and no TGL section.
    const std::string text =
        "<Parameters><configDKS name=\"SeniorKeyDKS\"><item index=\"1\" name=\"a\"/></configDKS>"
        "<strokeNum><DKSValue Value1=\"1\"/></strokeNum></Parameters>";
    const SeniorKeyInfoStu k = key(1, "k");
    // Each row gives a label, the call, the result it must return and whether it must write the
    // file. The two flags are independent: an add or change that finds no section or key returns
    // false and still writes, while an unknown kind never does. A delete writes when only the key
    // is missing, but not when the section is.
    expectWrites(
        text,
        {
            {"add", [&](const char* p) { return CVelmorXML_SeniorKey_AddInfoItem(p, 1, k); }, true, true},
            {"add, no section", [&](const char* p) { return CVelmorXML_SeniorKey_AddInfoItem(p, 2, k); }, false, true},
            {"add, no kind", [&](const char* p) { return CVelmorXML_SeniorKey_AddInfoItem(p, 4, k); }, false, false},
            {"modify", [&](const char* p) { return CVelmorXML_SeniorKey_ModifyInfoItem(p, 1, k); }, true, true},
            {"modify, no key", [&](const char* p) { return CVelmorXML_SeniorKey_ModifyInfoItem(p, 1, key(2, "")); },
             false, true},
            {"modify, no section", [&](const char* p) { return CVelmorXML_SeniorKey_ModifyInfoItem(p, 3, k); }, false,
             true},
            {"modify, no kind", [&](const char* p) { return CVelmorXML_SeniorKey_ModifyInfoItem(p, 0, k); }, false,
             false},
            {"delete", [](const char* p) { return CVelmorXML_SeniorKey_DeleteInfoItem(p, 1, 1); }, true, true},
            {"delete, no key",
             [](const char* p) { return quietly([&] { return CVelmorXML_SeniorKey_DeleteInfoItem(p, 1, 2); }); }, false,
             true},
            {"delete, no section", [](const char* p) { return CVelmorXML_SeniorKey_DeleteInfoItem(p, 2, 1); }, false,
             false},
            {"delete, no kind", [](const char* p) { return CVelmorXML_SeniorKey_DeleteInfoItem(p, -1, 1); }, false,
             false},
            {"stroke", [](const char* p) { return CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(p, 1, 2, 3, 4); }, true,
             true},
            {"stroke read",
             [](const char* p) {
                 DKSStrokeStu s{};
                 return CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(p, &s);
             },
             true, false},
        });
    // The parent element is there but has no values element, so both calls fail; the change still
    // writes the file and the read does not.
    expectWrites(
        "<Parameters><strokeNum/></Parameters>",
        {{"stroke, no values", [](const char* p) { return CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(p, 1, 2, 3, 4); },
          false, true},
         {"stroke read, no values",
          [](const char* p) {
              DKSStrokeStu s{};
              return CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(p, &s);
          },
          false, false}});
}

TEST_F(AdvancedKeysTest, MissingOrMalformedFileIsNeverWritten) {
    // An empty file and one cut off before its closing tags: neither yields a usable document.
    for (const char* text : {"", "<Parameters><configDKS name=\"SeniorKeyDKS\">"}) {
        SCOPED_TRACE(text);
        write(path(), text);
        CVelmorXML_SeniorKey_CreateProFileXmlParentNode(path());
        EXPECT_FALSE(CVelmorXML_SeniorKey_AddInfoItem(path(), 1, key(1, "k")));
        EXPECT_FALSE(CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(path(), 1, 2, 3, 4));
        EXPECT_EQ(read(path()), text);
    }
    // The calls must not bring a file into being either, so the path has to be absent afterwards.
    std::string missing = file("missing.xml");
    CVelmorXML_SeniorKey_CreateProFileXmlParentNode(missing.c_str());
    EXPECT_FALSE(CVelmorXML_SeniorKey_DeleteInfoItem(missing.c_str(), 1, 1));
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
}

#ifndef _WIN32
// A change that cannot be written leaves the file as it was and is reported
// as failed, whatever the change found. (The write is made to fail by a file
// size limit, which only Linux offers.)
TEST_F(AdvancedKeysTest, FailedWriteIsReportedAndLeavesTheFileByteForByte) {
    // Fills the file well past the limit set below, and provides the entries that the calls act
    // on: trigger set 3 and SnapTap pair 5 exist, while key 99 is new.
    for (int32_t n = 0; n < 40; ++n) {
        CVelmorXML_SeniorKey_AddInfoItem(path(), 1, key(n, "k"));
        CVelmorXML_AxisTriggerData_CreateXmlParentNode(path(), std::to_string(n).c_str(), "t");
        CVelmorXML_SnapTap_CreateNode(path(), SnapTapStu{n, "s", 0, 0, 4, "A", 7, "D"});
    }
    CVelmorXML_POS_CreateXmlParentNode_128Bit(path(), "0", "e");  // not the first parent: no write
    // Twice the child's limit of 4096 bytes, so that a call which removes one entry still has more
    // to write than the limit allows.
    ASSERT_GT(read(path()).size(), 8192u);
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"advanced key", [&] { return CVelmorXML_SeniorKey_AddInfoItem(path(), 1, key(99, "k")); }},
        {"stroke", [&] { return CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(path(), 1, 2, 3, 4); }},
        {"trigger set", [&] { return CVelmorXML_AxisTriggerData_CleanNode(path(), "3"); }},
        {"SnapTap pair", [&] { return CVelmorXML_SnapTap_DeleteNode(path(), 5); }},
        {"SnapTap create", [&] { return CVelmorXML_SnapTap_CreateNode(path(), SnapTapStu{}); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Read anew in each round, because the call made without the limit at the end of the
        // previous round did change the file.
        const std::string before = read(path());
        // The limit is set in a child because it holds for the whole process, and a lowered hard
        // limit cannot be raised again without privileges. Set here, it would make the later
        // writes of this process fail.
        pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);  // an oversized write fails with EFBIG instead
            struct rlimit limit {
                4096, 4096
            };
            setrlimit(RLIMIT_FSIZE, &limit);
            // Status 0 stands for the expected outcome, a call that reported failure. _exit leaves
            // without running the exit handlers or flushing the output buffers copied from the
            // parent.
            _exit(call() ? 1 : 0);
        }
        // WIFEXITED does not take -1 for a normal exit, so a failed fork or wait fails the check
        // below and cannot pass for status 0.
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(read(path()) == before);
        // The same call succeeds in the parent, which shows that the limit caused the failure and
        // not the call's arguments.
        EXPECT_TRUE(call()) << "without the limit";
    }
}
#endif

}  // namespace
