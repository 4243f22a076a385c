// The subcommands against the simulated keyboards: output shape, JSON that
// parses, and failures that each end with their own exit status and one line.
#include <cjson/cJSON.h>

#include <memory>

#include "tool/tool_runner.h"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

std::string text(const cJSON* object, const char* name) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, name);
    return cJSON_IsString(item) ? item->valuestring : "<missing>";
}

TEST_F(ToolTest, ListShowsBothSimulatedKeyboardsAsATable) {
    ToolRun run = velmor("--simulate list");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0].rfind("PATH", 0), 0u);
    EXPECT_NE(lines[0].find("FIRMWARE BUILD"), std::string::npos);
    EXPECT_NE(lines[1].find("/dev/hidraw1#mi_02  7E57:1087  VMAR87"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("2025/9/3 10:20:30"), std::string::npos);
    EXPECT_NE(lines[1].find("Arcus 87, 87 keys"), std::string::npos);
    EXPECT_NE(lines[2].find("7E58:4104  VMTN104"), std::string::npos) << lines[2];
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolTest, ListJsonParsesWithEveryField) {
    ToolRun run = velmor("--simulate list --json");
    ASSERT_EQ(run.status, 0) << run.err;
    Json list(cJSON_Parse(run.out.c_str()), cJSON_Delete);
    ASSERT_TRUE(cJSON_IsArray(list.get())) << run.out;
    ASSERT_EQ(cJSON_GetArraySize(list.get()), 2);
    const cJSON* first = cJSON_GetArrayItem(list.get(), 0);
    EXPECT_EQ(text(first, "path"), "/dev/hidraw1#mi_02");
    EXPECT_EQ(text(first, "vid"), "7E57");
    EXPECT_EQ(text(first, "pid"), "1087");
    EXPECT_EQ(text(first, "model"), "VMAR87");
    EXPECT_EQ(text(first, "family"), "VMAR8701");
    EXPECT_EQ(text(first, "firmwareBuild"), "2025/9/3 10:20:30");
    EXPECT_EQ(text(first, "listedAs"), "Arcus 87");
    const cJSON* row = cJSON_GetObjectItemCaseSensitive(first, "description");
    EXPECT_EQ(text(row, "likeName"), "Arcus 87");
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(row, "keyNum")->valueint, 87);
    EXPECT_EQ(text(cJSON_GetArrayItem(list.get(), 1), "model"), "VMTN104");
}

TEST_F(ToolTest, InfoShowsOneKeyboardsIdentityAndBuild) {
    ToolRun run = velmor("--simulate info '/dev/hidraw3#mi_02'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("model           VMTN104\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("family          VMTN10401\n"), std::string::npos);
    EXPECT_NE(run.out.find("identity        VM TN 104 01 VMTN104 V100\n"), std::string::npos);
    EXPECT_NE(run.out.find("firmware build  2025/6/21 09:15:00\n"), std::string::npos);
}

TEST_F(ToolTest, UpgradeWithoutTerminalPrintsProgressLinesAndTheResult) {
    std::string image = writeFile("image.bin", 100 * 48);
    ToolRun run = velmor("--simulate upgrade --device '/dev/hidraw1#mi_02' --first-packet-mark --finish-mode 1 " + image);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 12u) << run.out;  // 0% to 100% by tenths, then the result
    EXPECT_EQ(lines[0], "upgrade: 1% (1/100 packets)");
    EXPECT_EQ(lines[10], "upgrade: 100% (100/100 packets)");
    EXPECT_EQ(lines[11].rfind("upgrade finished (result 0)", 0), 0u);
}

TEST_F(ToolTest, FailuresEndWithTheirOwnStatusAndOneLine) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const std::string good = writeFile("good.bin", 96);
    const std::vector<Case> cases = {
        {"--simulate info /dev/hidraw99#mi_02", 3, "no supported keyboard at /dev/hidraw99#mi_02"},
        {"--simulate upgrade --device /dev/hidraw77 " + good, 3, "cannot open device /dev/hidraw77"},
        {"upgrade --device " + good + " " + good, 3, "is not a device node"},
        {"--simulate upgrade --device /dev/hidraw1 " + file("missing.bin"), 5, "cannot read image"},
        {"--simulate upgrade --device /dev/hidraw1 " + writeFile("empty.bin", 0), 5, "is empty"},
        {"--simulate upgrade --device /dev/hidraw1 " + writeFile("big.bin", 524289), 5, "at most 524288 fit"},
        {"--simulate upgrade --device /dev/hidraw1 " + file(""), 5, "is not a file"},
        {"frobnicate", 2, "frobnicate"},
        {"upgrade " + good, 2, "--device is required"},
        {"preview noSuchEffect --out x.gif", 2, "unknown effect noSuchEffect"},
        {"preview staticLight --colour 300,0,0 --out x.gif", 2, "colour 300,0,0"},
        {"preview staticLight --press 6,0@0 --out x.gif", 2, "press 6,0@0"},
        {"preview staticLight", 2, "--out FILE.gif or --tty"},
        {"preview staticLight --out " + file("no/such/folder.gif"), 7, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = velmor(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        std::vector<std::string> lines = linesOf(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("velmor: ", 0), 0u);
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

TEST_F(ToolTest, ASilentKeyboardIsListedWithoutIdentityAndFailsInfoAndUpgrade) {
    const std::string faulty = "VELMOR_SIMULATED_KEYBOARDS=with-faulty-keyboard ";
    ToolRun list = velmor("--simulate list", faulty);
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> lines = linesOf(list.out);
    ASSERT_EQ(lines.size(), 4u) << list.out;
    EXPECT_EQ(lines[3].rfind("/dev/hidraw5#mi_02", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("did not answer the identity request"), std::string::npos);

    ToolRun json = velmor("--simulate list --json", faulty);
    Json parsed(cJSON_Parse(json.out.c_str()), cJSON_Delete);
    ASSERT_EQ(cJSON_GetArraySize(parsed.get()), 3) << json.out;
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(parsed.get(), 2), "answered")));
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(parsed.get(), 0), "answered")));

    ToolRun info = velmor("--simulate info '/dev/hidraw5#mi_02'", faulty);
    EXPECT_EQ(info.status, 4);
    EXPECT_EQ(info.err, "velmor: the keyboard at /dev/hidraw5#mi_02 did not answer the identity request\n");

    ToolRun upgrade = velmor("--simulate upgrade --device /dev/hidraw5 " + writeFile("image.bin", 480), faulty);
    EXPECT_EQ(upgrade.status, 6);
    EXPECT_EQ(upgrade.err, "velmor: upgrade failed with result 103: the keyboard refused a data report (status 2)\n");
    EXPECT_NE(upgrade.out.find("(3/10 packets)"), std::string::npos) << upgrade.out;
}

TEST_F(ToolTest, TerminalPreviewRedrawsTheGridInTruecolour) {
    ToolRun run = velmor("preview staticLight --colour 200,100,50 --tty --frames 2 --fps 100");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6].rfind("\x1b[6A", 0), 0u);  // the second frame goes back over the first
    EXPECT_EQ(lines[0].rfind("\x1b[48;2;199;99;49m  \x1b[0m   ", 0), 0u) << lines[0];  // Esc, then no key
}

TEST_F(ToolTest, HelpNamesEveryExitStatus) {
    ToolRun run = velmor("--help");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
    for (int status = 0; status <= 8; ++status) {
        EXPECT_NE(run.out.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
    }
}

TEST_F(ToolTest, DemoWalksEveryStepAndKeepsItsFiles) {
    ToolRun run = velmor("demo --dir " + file(""));
    ASSERT_EQ(run.status, 0) << run.err;
    size_t at = 0;
    for (const char* step : {"\n1. ", "\n2. ", "\n3. ", "\n4. ", "\n5. ", "macro 1 holds 4 event(s)", "\n6. ",
                             "sends 5", "bound macro 0: 4 event(s)", "custom light 0: 5 coloured key(s)", "\n7. ",
                             "upgrade finished (result 0)"}) {
        size_t found = run.out.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << run.out;
        at = found;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file("profiles.xml")));
    EXPECT_TRUE(std::filesystem::is_regular_file(file("preview.gif")));
    EXPECT_TRUE(std::filesystem::is_regular_file(file("macros.xml")));
}

}  // namespace
