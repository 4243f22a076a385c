// Store files are the same on every platform: the same calls write the same
// bytes on Linux and on Windows (LF line ends on both), and a file from
// either platform, or one whose line ends an editor turned into CRLF, reads
// the same. The expected files in expected/ were written by the Linux build.
#include "store/macro_fixture.h"

namespace {

class PlatformFiles : public MacroTest {
protected:
    static std::string expected(const std::string& name) { return read("expected/" + name); }

    static std::string withCrLf(const std::string& text) {
        std::string converted;
        for (char c : text) {
            if (c == '\n') converted += '\r';
            converted += c;
        }
        return converted;
    }

    void writeProfiles() {
        makeProfiles({"1", "2"});
        CVelmorXML_ModifyProfileNodeInfo(path(), "2", "Caf\xC3\xA9 & <games>");
        CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "Glow", "Using", 3);
        CVelmorXML_SetProFileIntoSleepTimeInfo(path(), "2", 300, 15);
    }

    void writeMacros() {
        makeMacros({{"1", "Copy"}, {"2", "Paste"}}, {event("1", "224"), event("2", "6", "25", "key", "up")});
    }

    void writeSnapTap() {
        const std::string snapTap = file("snaptap.xml");
        CVelmorXML_SnapTap_CreateXMLFile(snapTap.c_str());
        CVelmorXML_SnapTap_CreateNode(snapTap.c_str(), SnapTapStu{1, "Strafe", 1, 4, 4, "A", 7, "D"});
    }
};

TEST_F(PlatformFiles, WrittenFilesAreTheLinuxBuildsByteForByte) {
    writeProfiles();
    writeMacros();
    writeSnapTap();
    for (const char* name : {"profiles.xml", "macros.xml", "snaptap.xml"}) {
        ASSERT_FALSE(expected(name).empty()) << name;
        EXPECT_EQ(read(file(name)), expected(name)) << name;
    }
}

TEST_F(PlatformFiles, FilesReadTheSameWhateverTheirLineEnds) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CRLF" : "LF");
        for (const char* name : {"profiles.xml", "macros.xml", "snaptap.xml"}) {
            write(file(name), crlf ? withCrLf(expected(name)) : expected(name));
        }
        Pairs profiles;
        CVelmorXML_SelectProFileAllNodes(path(), profiles);
        EXPECT_EQ(profiles, (Pairs{{"1", "P1"}, {"2", "Caf\xC3\xA9 & <games>"}}));
        SleepTimeInfoStu times{};
        CVelmorXML_GetProFileIntoSleepTimeInfo(path(), "2", &times);
        EXPECT_EQ(times.lightSleepTime, 300);
        EXPECT_EQ(times.keyboardSleepTime, 15);

        Pairs macroList;
        CVelmorXML_SelectMacroAllNodes(macros(), &macroList);
        EXPECT_EQ(macroList, (Pairs{{"1", "Copy"}, {"2", "Paste"}}));
        EXPECT_EQ(playOrder("2"), (std::vector<std::string>{"1:224", "2:6"}));

        std::list<SnapTapStu> pairs;
        EXPECT_TRUE(CVelmorXML_SnapTap_SelectAllNodes(file("snaptap.xml").c_str(), &pairs));
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_STREQ(pairs.front().indexName, "Strafe");
        EXPECT_EQ(pairs.front().key2Code, 7);

        // A change writes the file back in the common form.
        CVelmorXML_ModifyProfileNodeInfo(path(), "2", "Caf\xC3\xA9 & <games>");
        EXPECT_EQ(read(path()), expected("profiles.xml"));
    }
}

}  // namespace
