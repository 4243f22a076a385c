/*
 * Checks the store's profile calls against exact file bytes, return values and console output. A
 * test builds its input either with the store's own create calls or by writing raw text, makes the
 * calls, then compares the file's text or walks its tree through Parsed. What one call leaves for
 * the next is the file on disk, so the order of calls inside a test matters. Two rules recur: a
 * usable file is written back in one standard print, and an unusable one gives fixed answers and
 * stays as it was. The POSIX part adds FIFOs, sockets and a sparse file to those inputs.
 */
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>

#include "store/store_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class ProfileFileTest : public StoreTest {};

// This is a snprintf format, not plain text: the two %s places on light1 and light2 take the
// optional link attribute, and a literal percent sign added here would have to be doubled. The
// name is in its escaped form because the text is compared with raw file bytes.
constexpr char kTemplateProfile[] =
    "    <config index=\"7\" name=\"Game &amp; more\" proFileAppName=\"\" proFileAppIco=\"\">\n"
    "        <light0 usingIndex=\"2\" ledOpenOrClose=\"0\" SynchronizeStatus=\"0\" />\n"
    "        <light1 usingIndex=\"2\"%s />\n"
    "        <light2 usingIndex=\"2\"%s />\n"
    "        <customColor />\n"
    "        <customLight />\n"
    "        <ribbon />\n"
    "        <onboardBinding />\n"
    "        <keyEvent />\n"
    "        <dpi />\n"
    "        <function>\n"
    "            <Setting feature1=\"0\" feature2=\"0\" feature3=\"0\" feature4=\"0\" />\n"
    "            <SleepTime lightSleepTime=\"600\" keyboardSleepTime=\"30\" />\n"
    "        </function>\n"
    "        <bindMacro />\n"
    "        <expandLight>\n"
    "            <DesktopAreaInfo AreaInfoPosX=\"0\" AreaInfoPosY=\"0\" AreaInfoSizeW=\"0\" AreaInfoSizeH=\"0\" />\n"
    "            <HardwareSensingInfo ModelTypeNum=\"1\" NormalRangeStart=\"0\" NormalRangeEnd=\"50\" "
    "NormalColorR=\"0\" NormalColorG=\"255\" NormalColorB=\"0\" OrangeRangeStart=\"51\" OrangeRangeEnd=\"70\" "
    "OrangeColorR=\"255\" OrangeColorG=\"255\" OrangeColorB=\"0\" RedRangeStart=\"71\" RedRangeEnd=\"100\" "
    "RedColorR=\"255\" RedColorG=\"0\" RedColorB=\"0\" />\n"
    "        </expandLight>\n"
    "    </config>\n";

// Builds the whole file text around the one template profile. The same link text fills both
// places, so light1 and light2 carry linkStatus together or not at all. snprintf cuts at the
// buffer size, so a template grown past 4095 characters would show up as a mismatch, not as an
// overrun.
std::string expectedFile(bool linked) {
    char profile[4096];
    const char* link = linked ? " linkStatus=\"0\"" : "";
    std::snprintf(profile, sizeof profile, kTemplateProfile, link, link);
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters profileIndex=\"1\">\n") + profile +
           "</Parameters>\n";
}

// Of the three kinds only 1 adds linkStatus; 0 and 2 give identical files. The file is created
// anew in each pass, so it holds just the profile of that pass.
TEST_F(ProfileFileTest, NewProfileIsTheCompleteTemplateInStandardPrint) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        CVelmorXML_CreateXMLFile(path());
        CVelmorXML_CreateProFileXmlParentNode(path(), "7", "Game & more", kind);
        EXPECT_EQ(read(path()), expectedFile(kind == 1));
    }
}

TEST_F(ProfileFileTest, NewFileHasOnlyTheRootAndReplacesAnOldOne) {
    makeProfiles({"1", "2"});
    // The index is moved off 1 first, so that reading 1 after the second create shows a fresh root
    // and not a leftover value.
    CVelmorXML_ModifyXMLFileProfileIndex(path(), 5);
    CVelmorXML_CreateXMLFile(path());
    EXPECT_EQ(read(path()), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters profileIndex=\"1\" />\n");
    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(path()), 1);
    // The seeded entry shows that listing a usable file without profiles empties the vector. For a
    // file that cannot be used the vector is left alone, as the test of malformed files checks.
    Pairs profiles{{"stale", "entry"}};
    CVelmorXML_SelectProFileAllNodes(path(), profiles);
    EXPECT_TRUE(profiles.empty());
}

// 1 is the answer both without a file and without the attribute, so a caller cannot tell these
// from a stored 1. The change call adds the missing attribute, and a negative number is stored and
// read back unaltered.
TEST_F(ProfileFileTest, ProfileIndexOfTheRoot) {
    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(path()), 1) << "missing file";
    write(path(), "<Parameters />");
    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(path()), 1) << "missing attribute";
    CVelmorXML_ModifyXMLFileProfileIndex(path(), -3);
    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(path()), -3);
}

// Sorting by text would put "10" before "2"; the expected order 2, 9, 10 needs numeric comparison.
// The second profile with index "9" is dropped in favour of P9, which comes first in the file, and
// the profile with an empty index is still listed, ahead of 2.
TEST_F(ProfileFileTest, ListIsSortedByNumberAndKeepsTheFirstOfEachIndexText) {
    makeProfiles({"10", "9", "2"});
    CVelmorXML_CreateProFileXmlParentNode(path(), "9", "second nine", 0);
    CVelmorXML_CreateProFileXmlParentNode(path(), "", "no index", 0);
    Pairs profiles{{"old", "entry"}};
    CVelmorXML_SelectProFileAllNodes(path(), profiles);
    EXPECT_EQ(profiles, (Pairs{{"", "no index"}, {"2", "P2"}, {"9", "P9"}, {"10", "P10"}}));
}

TEST_F(ProfileFileTest, ListCutsLongValuesTo63Characters) {
    std::string longText(100, 'x');
    makeProfiles({});
    CVelmorXML_CreateProFileXmlParentNode(path(), longText.c_str(), longText.c_str(), 0);
    Pairs profiles;
    CVelmorXML_SelectProFileAllNodes(path(), profiles);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].first, std::string(63, 'x'));
    EXPECT_EQ(profiles[0].second, std::string(63, 'x'));
}

// A key is compared with a profile's attribute values, not just its index. Profile 2 is named "3"
// and stands earlier in the file, so the key "3" finds it and never reaches the profile whose
// index is 3. Callers that pass an index depend on no earlier profile holding the same text in
// another attribute.
TEST_F(ProfileFileTest, AnyValueMatchTakesTheFirstProfileWithTheValue) {
    makeProfiles({"1"});
    CVelmorXML_CreateProFileXmlParentNode(path(), "2", "3", 0);  // its name is another profile's index
    CVelmorXML_CreateProFileXmlParentNode(path(), "3", "Three", 0);
    CVelmorXML_CreateProFileXmlParentNode(path(), "3", "Duplicate", 0);
    ProfileNodeInfoStu info{};
    ASSERT_TRUE(CVelmorXML_SelectProfileNodeInfo(path(), "3", &info));
    EXPECT_STREQ(info.index, "2");
    ASSERT_TRUE(CVelmorXML_SelectProfileNodeInfo(path(), "Three", &info));
    EXPECT_STREQ(info.index, "3");
    EXPECT_TRUE(CVelmorXML_IsExistenceSelectProfileNode(path(), "P1"));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(path(), "4"));
}

// The line ends on standard output are part of the checked behaviour, and they reveal how far a
// search walked. Looking up "2" stops at the second of three profiles and prints two; "3" prints
// three; a rename with no match visits all three and also prints three. Delete and the listing
// print nothing.
TEST_F(ProfileFileTest, LookupsPrintAnEndOfLinePerVisitedProfile) {
    makeProfiles({"1", "2", "3"});
    const std::string before = read(path());
    ProfileNodeInfoStu info{};
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* output;
    };
    for (const Case& c : {
             Case{"IsExistenceSelectProfileNode", [&] { CVelmorXML_IsExistenceSelectProfileNode(path(), "2"); },
                  "\n\n"},
             Case{"SelectProfileNodeInfo", [&] { CVelmorXML_SelectProfileNodeInfo(path(), "3", &info); }, "\n\n\n"},
             Case{"ModifyProfileNodeInfo, no match", [&] { CVelmorXML_ModifyProfileNodeInfo(path(), "9", "none"); },
                  "\n\n\n"},
             Case{"DeleteProFileSelectedNode, no match", [&] { CVelmorXML_DeleteProFileSelectedNode(path(), "9"); },
                  ""},
             Case{"SelectProFileAllNodes",
                  [&] {
                      Pairs profiles;
                      CVelmorXML_SelectProFileAllNodes(path(), profiles);
                  },
                  ""},
         }) {
        // Capture starts right before the call and ends right after it, so the count holds nothing
        // but the call's own output. Google Test allows one capture of standard output at a time,
        // so the two calls must stay paired.
        testing::internal::CaptureStdout();
        c.call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.name;
    }
    EXPECT_EQ(read(path()), before) << "a rename that matches nothing changes nothing";
}

// The match uses the full attribute text, while the copies are cut: the nine-character index is
// found by its whole value but comes back as "1234567", and 300 characters of name come back as
// 127.
TEST_F(ProfileFileTest, SelectCopiesFieldsCutToWidthAndKeepsFieldsOfMissingAttributes) {
    std::string longName(300, 'n');
    write(path(),
          "<Parameters><config index=\"123456789\" name=\"" + longName + "\" proFileAppName=\"app\" /></Parameters>");
    ProfileNodeInfoStu info;
    // Filling the record with a nonzero byte means the string checks below pass only if the call
    // writes the terminators itself; a zeroed record would hide a missing one.
    std::memset(&info, '#', sizeof info);
    // The profile below has no proFileAppIco attribute, so this text must survive the call. A
    // caller that reuses a record therefore keeps old values for absent attributes unless it
    // clears the record first.
    std::strcpy(info.proFileAppIco, "kept");
    ASSERT_TRUE(CVelmorXML_SelectProfileNodeInfo(path(), "123456789", &info));
    EXPECT_STREQ(info.index, "1234567");
    EXPECT_EQ(std::string(info.name), std::string(127, 'n'));
    EXPECT_STREQ(info.proFileAppName, "app");
    EXPECT_STREQ(info.proFileAppIco, "kept");
}

TEST_F(ProfileFileTest, NotFoundLeavesTheRecordAsItWas) {
    makeProfiles({"1"});
    ProfileNodeInfoStu info;
    std::memset(&info, '#', sizeof info);
    // Comparing the whole record byte for byte with this copy catches a write to a field that the
    // test does not name.
    ProfileNodeInfoStu before = info;
    EXPECT_FALSE(CVelmorXML_SelectProfileNodeInfo(path(), "2", &info));
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
    // Profile 1 exists, so false here comes from the null record and not from a failed search.
    EXPECT_FALSE(CVelmorXML_SelectProfileNodeInfo(path(), "1", nullptr));
}

// A rename also empties proFileAppName and proFileAppIco, so a caller that wants to keep them must
// set them again. The attribute order and the unknown attribute "extra" are kept.
TEST_F(ProfileFileTest, RenameClearsTheApplicationFieldsInPlace) {
    write(path(),
          "<Parameters><config index=\"1\" name=\"a\" proFileAppName=\"x.exe\" proFileAppIco=\"x.ico\" extra=\"e\" "
          "/></Parameters>");
    CVelmorXML_ModifyProfileNodeInfo(path(), "1", "renamed");
    Parsed file(path());
    EXPECT_EQ(
        attributes(file.profile()),
        (Pairs{{"index", "1"}, {"name", "renamed"}, {"proFileAppName", ""}, {"proFileAppIco", ""}, {"extra", "e"}}));
}

TEST_F(ProfileFileTest, DeleteRemovesOnlyTheFirstMatchAndRewritesWhenNothingMatches) {
    makeProfiles({"1", "2", "2"});
    CVelmorXML_DeleteProFileSelectedNode(path(), "2");
    Pairs profiles;
    CVelmorXML_SelectProFileAllNodes(path(), profiles);
    EXPECT_EQ(profiles, (Pairs{{"1", "P1"}, {"2", "P2"}}));
    // The listing merges equal indexes, so it would read the same if both profiles with index 2
    // were still there. Walking the tree to a missing third element proves that one was really
    // removed.
    EXPECT_EQ(Parsed(path()).root()->FirstChildElement()->NextSiblingElement()->NextSiblingElement(), nullptr);

    // The input is on one line and without a declaration. After a delete that matches nothing it
    // comes back indented, so the save took place, and no declaration is added to a file that had
    // none.
    write(path(), "<Parameters><config index=\"1\"/></Parameters>");
    CVelmorXML_DeleteProFileSelectedNode(path(), "5");
    EXPECT_EQ(read(path()), "<Parameters>\n    <config index=\"1\" />\n</Parameters>\n");
}

// The last argument chooses renumbering, and the new index is taken from the key text plus one,
// not from the profile found. Key "5" gives 6; key "P5" finds the same profile by name but has no
// leading number, counts as 0 and gives 1. With false the copy keeps its index.
TEST_F(ProfileFileTest, ExportCopiesTheWholeProfileAndRenumbersOnlyTheCopy) {
    makeProfiles({"1", "5"});
    const std::string source = read(path());
    const std::string destination = file("destination.xml");
    CVelmorXML_CreateXMLFile(destination.c_str());
    // Adds a nested item to profile 5, so that the copy can be shown to include deeper elements as
    // well as the profile's own attributes.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "5", "4", "A", "0", "1", "1", "5");
    const std::string sourceWithKey = read(path());

    testing::internal::CaptureStdout();
    EXPECT_TRUE(CVelmorXML_ProFileExport(path(), destination.c_str(), "5", true));
    // The search prints attributes until one equals the key. Nothing in profile 1 is "5", so its
    // four attributes are printed; profile 5 matches on its first attribute, and the line ends
    // there.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "index:1 name:P1 proFileAppName: proFileAppIco: \nindex:5 \n");
    EXPECT_TRUE(CVelmorXML_ProFileExport(path(), destination.c_str(), "P1", false));
    EXPECT_TRUE(CVelmorXML_ProFileExport(path(), destination.c_str(), "P5", true)) << "renumbered from the key text";
    EXPECT_EQ(read(path()), sourceWithKey);
    EXPECT_NE(sourceWithKey, source);

    Parsed copy(destination);
    EXPECT_STREQ(copy.profile(0)->Attribute("index"), "6");
    EXPECT_STREQ(copy.profile(0)->Attribute("name"), "P5");
    EXPECT_STREQ(copy.profile(0)->FirstChildElement("keyEvent")->FirstChildElement("item")->Attribute("Value"), "5");
    // Twelve is the number of direct children in the template, from light0 to expandLight.
    EXPECT_EQ(childNames(copy.profile(0)).size(), 12u);
    EXPECT_STREQ(copy.profile(1)->Attribute("index"), "1");
    // The destination now holds index 1 twice: export does not look for an index already in use
    // there.
    EXPECT_STREQ(copy.profile(2)->Attribute("index"), "1");
    EXPECT_STREQ(copy.profile(2)->Attribute("name"), "P5");
}

TEST_F(ProfileFileTest, ExportAndImportRefuseMissingProfilesAndDestinations) {
    makeProfiles({"1"});
    const std::string destination = file("destination.xml");
    EXPECT_FALSE(CVelmorXML_ProFileExport(path(), destination.c_str(), "1", false)) << "no destination";
    // Import takes the destination first and the source second, the reverse of export. Neither
    // call creates a missing destination.
    EXPECT_FALSE(CVelmorXML_ProFileImport(destination.c_str(), path(), "1"));
    CVelmorXML_CreateXMLFile(destination.c_str());
    const std::string empty = read(destination);
    EXPECT_FALSE(CVelmorXML_ProFileExport(path(), destination.c_str(), "9", false));
    EXPECT_FALSE(CVelmorXML_ProFileImport(destination.c_str(), path(), "9"));
    EXPECT_EQ(read(destination), empty);
}

// The new index is one more than the largest in the destination, with -1 as the floor: 0, 3, 1
// gives 4, while an empty file and one holding just -5 both give 0. The last case, 2147483647,
// must give 2147483648, which does not fit a signed 32-bit integer.
TEST_F(ProfileFileTest, ImportGivesTheCopyTheNextIndexAfterTheLargest) {
    struct Case {
        std::vector<std::string> destinationIndexes;
        const char* expected;
    };
    for (const Case& c :
         {Case{{"0", "3", "1"}, "4"}, Case{{}, "0"}, Case{{"-5"}, "0"}, Case{{"2147483647"}, "2147483648"}}) {
        SCOPED_TRACE(c.expected);
        const std::string source = file("source.xml");
        CVelmorXML_CreateXMLFile(source.c_str());
        CVelmorXML_CreateProFileXmlParentNode(source.c_str(), "8", "Imported", 0);
        makeProfiles(c.destinationIndexes);
        EXPECT_TRUE(CVelmorXML_ProFileImport(path(), source.c_str(), "Imported"));
        Parsed result(path());
        // The copy is appended after the existing profiles, so its position equals their number.
        TiXmlElement* copy = result.profile(static_cast<int>(c.destinationIndexes.size()));
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->Attribute("index"), c.expected);
        EXPECT_STREQ(copy->Attribute("name"), "Imported");
        EXPECT_STREQ(Parsed(source).profile()->Attribute("index"), "8");
    }
}

TEST_F(ProfileFileTest, ByteOrderMarkIsKeptOnlyWhenTheFileHadOne) {
    makeProfiles({"1"});
    const std::string plain = read(path());
    write(path(), "\xEF\xBB\xBF" + plain);
    // Renaming the profile to the name it already has leaves the content equal, so the mark is the
    // one thing that could differ from the text written above.
    CVelmorXML_ModifyProfileNodeInfo(path(), "1", "P1");
    EXPECT_EQ(read(path()), "\xEF\xBB\xBF" + plain);
    CVelmorXML_CreateXMLFile(path());
    EXPECT_NE(read(path()).substr(0, 3), "\xEF\xBB\xBF");
}

// Every changing export on a file it cannot use: nothing is written.
TEST_F(ProfileFileTest, MissingEmptyOrMalformedFilesAreLeftUntouched) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file
    };
    // The cases hold pointers into this string, so it must be complete before the list below is
    // built and must outlive the loop.
    std::string tooDeep = "<Parameters><config index=\"1\">";
    for (int level = 0; level < 200000; ++level) tooDeep += "<a>";
    for (const Case& c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"blank", "  \n"},
                          Case{"malformed", "<Parameters><config index=\"1\"></Parameters>"},
                          Case{"declaration only", "<?xml version=\"1.0\" ?>"}, Case{"not xml", "\x01\x02garbage"},
                          Case{"nested too deeply for the parser", tooDeep.c_str()}}) {
        SCOPED_TRACE(c.name);
        const std::string target = file(std::string(c.name) + ".xml");
        if (c.contents != nullptr) write(target, c.contents);
        const char* p = target.c_str();
        CVelmorXML_ModifyXMLFileProfileIndex(p, 4);
        CVelmorXML_CreateProFileXmlParentNode(p, "1", "a", 1);
        CVelmorXML_DeleteProFileSelectedNode(p, "1");
        CVelmorXML_ModifyProfileNodeInfo(p, "1", "b");
        CVelmorXML_AddProFileMacroWithKeyInfoItem(p, "1", "4", "A", "0", "1", "1", "5");
        CVelmorXML_AddProFileLightInfoItem(p, "1", 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
        EXPECT_FALSE(CVelmorXML_AddProFileCustomLightNode(p, "1", "0", "c", "UnUsing", -1));
        EXPECT_FALSE(CVelmorXML_ExpandLight_CreateDataInfoNode(p, "1"));
        CVelmorXML_SetProFileIntoSleepTimeInfo(p, "1", 1, 2);
        EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(p), 1);
        EXPECT_EQ(CVelmorXML_GetProFileValueNum(p, "1", "", "5"), -1);
        EXPECT_FALSE(CVelmorXML_ProFileImport(p, path(), "1"));
        EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(p, "1"));
        // Unlike a usable file with no profiles, an unusable file leaves the caller's vector
        // untouched, so a caller must not take old entries for a fresh result.
        Pairs profiles{{"kept", "as it was"}};
        CVelmorXML_SelectProFileAllNodes(p, profiles);
        EXPECT_EQ(profiles, (Pairs{{"kept", "as it was"}}));
        if (c.contents == nullptr) {
            // None of the changing calls above may create the file as a side effect; creating one
            // is left to the create call.
            EXPECT_FALSE(std::filesystem::exists(p));
        } else {
            EXPECT_EQ(read(target), c.contents);
        }
    }
}

// Files cut inside a multi-byte character or an entity: TinyXML's readers step
// over the end of such a text by the length of the sequence. After a large
// file has been loaded (so that the cut text does not sit at the end of fresh
// memory), each gives the malformed-file answers and is left as it was.
TEST_F(ProfileFileTest, FilesCutInsideACharacterOrEntityAreMalformed) {
    std::vector<std::string> indexes;
    for (int i = 0; i < 200; ++i) indexes.push_back(std::to_string(i));
    makeProfiles(indexes);
    // Finding the last profile shows that the large file was loaded and searched to its end before
    // the cut files are read.
    ASSERT_TRUE(CVelmorXML_IsExistenceSelectProfileNode(path(), "199"));

    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
    const std::string mark = "\xEF\xBB\xBF";
    const std::string text = "<Parameters profileIndex=\"7\">";
    const std::string value = "<Parameters profileIndex=\"7\"><config index=\"";
    std::vector<std::string> files;
    // The cuts are the first byte of a two-byte character, two of three bytes, one and three of
    // four bytes, and three entities without their closing semicolon.
    for (const char* cut : {"\xC3", "\xE2\x82", "\xF0", "\xF0\x9F\x98", "&", "&#x", "&am"}) {
        // TinyXML steps by multi-byte lengths only once it takes the text for UTF-8, which either
        // the declaration or the byte order mark brings about, so both starts are tried. Each cut
        // is placed in element text and in an attribute value.
        for (const std::string& start : {declaration, mark}) {
            files.push_back(start + text + cut);
            files.push_back(start + value + cut);
        }
    }
    for (const std::string& contents : files) {
        SCOPED_TRACE(::testing::PrintToString(contents));
        const std::string target = file("cut.xml");
        write(target, contents);
        // The root says 7, so an answer of 1 shows that nothing was taken from the part before the
        // cut.
        EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(target.c_str()), 1);
        CVelmorXML_ModifyXMLFileProfileIndex(target.c_str(), 4);
        EXPECT_EQ(read(target), contents);
    }
}

TEST_F(ProfileFileTest, PathsThatAreNoRegularFileCountAsNoFile) {
    std::vector<std::string> targets{directory()};
#ifndef _WIN32
    // Windows keeps its named pipes out of the file system.
    const std::string fifo = file("pipe.xml");
    // Opening a FIFO for reading blocks until a writer appears, and this one has none. A load that
    // opened it without checking the file type could therefore hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    targets.push_back(fifo);
#endif
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(target.c_str(), "1"));
        CVelmorXML_CreateProFileXmlParentNode(target.c_str(), "1", "a", 0);
        EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(target.c_str()), 1);
    }
#ifndef _WIN32
    // The create call above must not have put a regular file where the FIFO was.
    struct stat st;
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}

#ifndef _WIN32
// A file far larger than any store file (here 100 GB, sparse) is refused by
// its size: nothing of it is read, and nothing is written back.
TEST_F(ProfileFileTest, OversizedFilesAreMalformedWithoutBeingRead) {
    // The start is a complete, valid document with index 7 and a profile 1, so the answers 1 and
    // false below must come from the refusal and not from bad content.
    const std::string start = "<Parameters profileIndex=\"7\"><config index=\"1\" name=\"P1\"/></Parameters>";
    write(path(), start);
    // Growing the file leaves a hole that takes almost no disk space where the file system
    // supports sparse files. The wide type is needed because 100 shifted by 30 overflows a 32-bit
    // integer.
    std::filesystem::resize_file(path(), std::uintmax_t{100} << 30);
    EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(path()), 1);
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(path(), "1"));
    CVelmorXML_ModifyXMLFileProfileIndex(path(), 4);
    EXPECT_EQ(std::filesystem::file_size(path()), std::uintmax_t{100} << 30);
    // Just the first bytes are read back, because loading the file whole would need 100 GB of
    // memory.
    std::ifstream in(path(), std::ios::binary);
    std::string head(start.size(), '\0');
    in.read(&head[0], static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, start);
}

// A new file never takes the place of a FIFO or a socket (directly or behind
// a link), which the loads already refuse: the write fails and leaves them.
TEST_F(ProfileFileTest, NewFilesDoNotReplaceFifosOrSockets) {
    const std::string fifo = file("pipe.xml");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = file("link.xml");
    ASSERT_EQ(symlink(fifo.c_str(), link.c_str()), 0);
    const std::string socketPath = file("socket.xml");
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison leaves room for the terminator that strcpy adds; a long temporary
    // directory stops the test here and does not overrun the address.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct Target {
        std::string path;
        bool (*kind)(mode_t);
    };
    // S_ISFIFO and S_ISSOCK are macros and have no address. Lambdas without captures wrap them,
    // since those convert to the plain function pointer in Target.
    auto isFifo = [](mode_t mode) { return S_ISFIFO(mode); };
    auto isSocket = [](mode_t mode) { return S_ISSOCK(mode); };
    for (const Target& target : {Target{fifo, isFifo}, Target{link, isFifo}, Target{socketPath, isSocket}}) {
        for (void (*create)(const char*) : {CVelmorXML_CreateXMLFile, CVelmorXML_SeniorKey_CreateXMLFile}) {
            SCOPED_TRACE(target.path);
            create(target.path.c_str());
            struct stat st;
            // stat follows links, so the link case checks the FIFO behind it, and a link replaced
            // by a regular file would fail as well.
            ASSERT_EQ(stat(target.path.c_str(), &st), 0);
            EXPECT_TRUE(target.kind(st.st_mode));
        }
    }
    close(listener);
    // Closing a socket does not remove its name, so the FIFO, the link and the socket make three
    // entries. A fourth would be a temporary file left by a failed create.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory()), {}), 3) << "no file left beside them";
}
#endif

TEST_F(ProfileFileTest, NullArgumentsAreRefusedWithoutCrashing) {
    makeProfiles({"1"});
    const std::string before = read(path());
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(path(), nullptr));
    EXPECT_FALSE(CVelmorXML_IsExistenceSelectProfileNode(nullptr, "1"));
    CVelmorXML_CreateProFileXmlParentNode(nullptr, "1", "a", 0);
    CVelmorXML_ModifyProfileNodeInfo(path(), nullptr, "x");
    EXPECT_EQ(read(path()), before);
    // A null name is not refused like a null key: the profile is found and its name becomes empty.
    CVelmorXML_ModifyProfileNodeInfo(path(), "1", nullptr);
    EXPECT_STREQ(Parsed(path()).profile()->Attribute("name"), "");
}

}  // namespace
