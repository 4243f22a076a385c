// The subcommands against the simulated keyboards: output shape, JSON that
// parses, and failures that each end with their own exit status and one line.
#include <cjson/cJSON.h>
#include <stdlib.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <fstream>
#include <memory>
#include <regex>

#include "simulator/simhid.h"
#ifndef _WIN32
#include "tool/fake_sysfs.h"
#endif
#include "tool/tool_runner.h"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The listed paths of the simulated command interfaces, and the device each
// belongs to as info and upgrade take it: hidraw nodes on Linux; on Windows
// each path is a device of its own.
#ifdef _WIN32
std::string windowsPath(const char* ids, int instance) {
    // The instance number is spliced in after "#7&", so two interfaces with the same ids would
    // still get different paths. For "vid_7e57&pid_1087" and 1 the middle of the path reads
    // "vid_7e57&pid_1087&mi_02#7&1&0&0000".
    return std::string("\\\\?\\hid#") + ids + "&mi_02#7&" + std::to_string(instance) +
           "&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
}
// Each Node constant is a copy of the listed path, so tests that pass either form build on both
// platforms. The copy relies on the path being initialised before it, which the order within one
// declaration gives. The instance numbers 1, 3, 5 and 7 follow the hidraw numbers of the Linux
// names.
const std::string kArcus = windowsPath("vid_7e57&pid_1087", 1), kArcusNode = kArcus;
const std::string kTern = windowsPath("vid_7e58&pid_4104", 3), kTernNode = kTern;
const std::string kSilent = windowsPath("vid_7e57&pid_1098", 5), kSilentNode = kSilent;
const std::string kRefusing = windowsPath("vid_7e57&pid_1084", 7), kRefusingNode = kRefusing;
#else
// The listed path is the node plus "#mi_02", and the node alone is the part that can be opened.
// Tests compare the output with the listed form even where they passed the node.
const std::string kArcus = "/dev/hidraw1#mi_02", kArcusNode = "/dev/hidraw1";
const std::string kTern = "/dev/hidraw3#mi_02", kTernNode = "/dev/hidraw3";
const std::string kSilent = "/dev/hidraw5#mi_02", kSilentNode = "/dev/hidraw5";
const std::string kRefusing = "/dev/hidraw7#mi_02", kRefusingNode = "/dev/hidraw7";
#endif

// The demonstration keyboards, then a silent one (kSilent) and one that
// refuses the third firmware packet (kRefusing).
const std::string kFaultyKeyboardSet =
    std::string(simhid::kDemoKeyboardsVariable) + "=" + simhid::kWithFaultyKeyboards + " ";

// A field that is absent or not a string gives "<missing>", so a comparison fails with a readable
// value instead of building a std::string from a null pointer. A null object gives the same,
// because cJSON's lookup returns null for it and cJSON_IsString(nullptr) is false.
std::string text(const cJSON* object, const char* name) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, name);
    return cJSON_IsString(item) ? item->valuestring : "<missing>";
}

TEST_F(ToolTest, ListShowsBothSimulatedKeyboardsAsATable) {
    ToolRun run = velmor("--simulate list");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    // One header and one line for each of the two keyboards. This has to be an ASSERT, since the
    // checks below index up to lines[2].
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The other tests use the same idiom where the rest of a line is left open.
    EXPECT_EQ(lines[0].rfind("PATH", 0), 0u);
    EXPECT_NE(lines[0].find("FIRMWARE BUILD"), std::string::npos);
    EXPECT_NE(lines[1].find(kArcus + "  7E57:1087  VMAR87"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("2025/9/3 10:20:30"), std::string::npos);
    EXPECT_NE(lines[1].find("Arcus 87, 87 keys"), std::string::npos);
    EXPECT_NE(lines[2].find("7E58:4104  VMTN104"), std::string::npos) << lines[2];
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolTest, ListJsonParsesWithEveryField) {
    ToolRun run = velmor("--simulate list --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // The unique_ptr owns the whole parsed tree, and the items taken from it below are borrowed
    // pointers that die with it. Text that does not parse gives null, which cJSON_IsArray rejects
    // as well, so the next check covers both malformed output and a wrong top-level type.
    Json list(cJSON_Parse(run.out.c_str()), cJSON_Delete);
    ASSERT_TRUE(cJSON_IsArray(list.get())) << run.out;
    ASSERT_EQ(cJSON_GetArraySize(list.get()), 2);
    const cJSON* first = cJSON_GetArrayItem(list.get(), 0);
    EXPECT_EQ(text(first, "path"), kArcus);
    EXPECT_EQ(text(first, "vid"), "7E57");
    EXPECT_EQ(text(first, "pid"), "1087");
    EXPECT_EQ(text(first, "model"), "VMAR87");
    EXPECT_EQ(text(first, "family"), "VMAR8701");
    EXPECT_EQ(text(first, "firmwareBuild"), "2025/9/3 10:20:30");
    EXPECT_EQ(text(first, "listedAs"), "Arcus 87");
    // The description is an object nested in the entry. Its likeName repeats the name that
    // listedAs gives on the outer level, here "Arcus 87" in both.
    const cJSON* row = cJSON_GetObjectItemCaseSensitive(first, "description");
    EXPECT_EQ(text(row, "likeName"), "Arcus 87");
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(row, "keyNum")->valueint, 87);
    EXPECT_EQ(text(cJSON_GetArrayItem(list.get(), 1), "model"), "VMTN104");
}

TEST_F(ToolTest, InfoTakesTheNodeAndTheListedPathAlike) {
    // Both spellings must lead to the same report, and the report names the listed path whichever
    // was given. On Windows the two constants are equal, so both rounds run the same command.
    for (const std::string& given : {kTernNode, kTern}) {
        SCOPED_TRACE(given);
        ToolRun run = velmor("--simulate info " + quoted(given));
        ASSERT_EQ(run.status, 0) << run.err;
        // Labels are padded to 16 columns: "path" takes twelve spaces, "firmware build" two. The
        // newline in each expected text pins the end of the value too, so extra text after it
        // fails the check.
        EXPECT_NE(run.out.find("path            " + kTern + "\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("model           VMTN104\n"), std::string::npos);
        EXPECT_NE(run.out.find("family          VMTN10401\n"), std::string::npos);
        // The identity holds the other two answers: its first four fields joined, VM, TN, 104 and
        // 01, are the family VMTN10401, and the fifth is the model VMTN104.
        EXPECT_NE(run.out.find("identity        VM TN 104 01 VMTN104 V100\n"), std::string::npos);
        EXPECT_NE(run.out.find("firmware build  2025/6/21 09:15:00\n"), std::string::npos);
    }
    ToolRun json = velmor("info " + quoted(kArcusNode) + " --json --simulate");  // global options after the subcommand
    ASSERT_EQ(json.status, 0) << json.err;
    Json object(cJSON_Parse(json.out.c_str()), cJSON_Delete);
    ASSERT_TRUE(cJSON_IsObject(object.get())) << json.out;
    EXPECT_EQ(text(object.get(), "model"), "VMAR87");
    EXPECT_EQ(text(object.get(), "path"), kArcus);
}

TEST_F(ToolTest, UpgradeShowsTheKeyboardThenPrintsProgressLinesAndTheResult) {
    // A packet carries 48 bytes of the image, so 4800 bytes are exactly 100 packets and one packet
    // is one percent.
    std::string image = writeFile("image.bin", 100 * 48);
    ToolRun run =
        velmor("--simulate upgrade --yes --device " + quoted(kArcus) + " --first-packet-mark --finish-mode 1 " + image);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 16u) << run.out;  // four about the keyboard, 0% to 100% by tenths, the result
    EXPECT_EQ(lines[0], "keyboard        Arcus 87 (VMAR87)");
    EXPECT_EQ(lines[1], "firmware build  2025/9/3 10:20:30");
    EXPECT_EQ(lines[2], "path            " + kArcus);
    EXPECT_EQ(lines[3], "image           " + image + " (4800 bytes, 100 packets)");
    // The first packet is already one percent of the image, so the first progress line reads 1%
    // and not 0%. With 10%, 20% and so on up to 100% that makes eleven progress lines, which take
    // the indexes 4 to 14.
    EXPECT_EQ(lines[4], "upgrade: 1% (1/100 packets)");
    EXPECT_EQ(lines[14], "upgrade: 100% (100/100 packets)");
    // Only the beginning of the result line is pinned; whatever follows it is left open.
    EXPECT_EQ(lines[15].rfind("upgrade finished (result 0)", 0), 0u);
}

TEST_F(ToolTest, AKeyboardThatRefusesAPacketMidTransferFailsTheUpgradeNamingTheResult) {
    // The refusing keyboard exists only in the extended set, so the environment prefix is needed
    // here. An image of 480 bytes is ten packets, which makes each packet a tenth and gives each
    // its own progress line.
    ToolRun run = velmor("--simulate upgrade --yes --device " + quoted(kRefusingNode) + " " + writeFile("image.bin", 480),
                         kFaultyKeyboardSet);
    EXPECT_EQ(run.status, 6);
    // Comparing the whole of standard error also proves that nothing else was written there. The
    // exit status 6 says that an upgrade failed; the result 103 within the message says how.
    EXPECT_EQ(run.err, "velmor: upgrade failed with result 103: the keyboard refused a data report (status 2)\n");
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;  // four about the keyboard, then progress up to the refused packet
    EXPECT_EQ(lines[2], "path            " + kRefusing);
    // The refused packet is counted: progress runs 10%, 20%, 30%, and the third line is the packet
    // the keyboard turned down. Four lines about the keyboard and these three give the seven
    // asserted above.
    EXPECT_EQ(lines[6], "upgrade: 30% (3/10 packets)");
}

TEST_F(ToolTest, UpgradeSendsNothingOnADryRunOrWithoutYesAndATerminal) {
    std::string image = writeFile("image.bin", 480);
    ToolRun dry = velmor("--simulate upgrade --dry-run --device " + quoted(kArcusNode) + " " + image);
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("keyboard        Arcus 87 (VMAR87)\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("dry run: every check passed; nothing was sent\n"), std::string::npos);
    // Progress lines begin with "upgrade:", so their absence from standard output shows that no
    // transfer started.
    EXPECT_EQ(dry.out.find("upgrade:"), std::string::npos);

#ifdef _WIN32
    ToolRun unasked = velmor("--simulate upgrade --device " + quoted(kArcusNode) + " " + image);  // input from NUL
#else
    // Without the redirection the tool could inherit the terminal from which the tests were
    // started, and would then wait for an answer instead of refusing.
    ToolRun unasked = velmor("--simulate upgrade --device " + quoted(kArcusNode) + " " + image + " </dev/null");
#endif
    // A missing confirmation counts as a usage error, with the same status 2 as a bad option.
    // Standard output is not required to be empty below, only free of progress lines.
    EXPECT_EQ(unasked.status, 2);
    EXPECT_EQ(unasked.err, "velmor: upgrade asks for confirmation on a terminal; without one, give --yes (nothing "
                           "was sent)\n");
    EXPECT_EQ(unasked.out.find("upgrade:"), std::string::npos);
}

// Terminals, signals, pipes and Linux's device nodes.
#ifndef _WIN32
TEST_F(ToolTest, UpgradeOnATerminalGoesOnOnlyWhenTheAnswerIsYes) {
    std::string image = writeFile("image.bin", 480);
    struct Case {
        const char* answer;
        bool sent;
    };
    // Upper case counts as well as lower, and the full word as well as the letter. The empty
    // answer is a bare Enter, which takes the capital N of the prompt.
    for (const Case& c : {Case{"y", true}, Case{"YES", true}, Case{"n", false}, Case{"", false}}) {
        SCOPED_TRACE(c.answer);
        // script(1) gives the tool a terminal and types the answer there.
        std::string command = std::string(VELMOR_TOOL) + " --simulate upgrade --device /dev/hidraw1 " + image;
        // The shell's printf turns the \n after the answer into the Enter key. The command sits
        // between single quotes, so it must hold none itself, which is why the plain node is used
        // rather than a quoted path. With -e script ends with the tool's own exit status, and as
        // the last command of the pipeline it sets the status checked below.
        ToolRun run = shell(std::string("printf '") + c.answer + "\\n' | script -qec '" + command + "' /dev/null");
        // Declining is a valid outcome and not a failure, so all four answers end with 0.
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("Upgrade this keyboard? Stopping halfway can leave it unusable. [y/N]"),
                  std::string::npos)
            << run.out;
        // Comparing the presence of each message with the expected flag checks both directions: a
        // confirmed run must not say that nothing was sent, and a declined one must not report a
        // result.
        EXPECT_EQ(run.out.find("upgrade finished (result 0)") != std::string::npos, c.sent) << run.out;
        EXPECT_EQ(run.out.find("not confirmed; nothing was sent") != std::string::npos, !c.sent) << run.out;
    }
}

TEST_F(ToolTest, ASignalDuringTheTransferWarnsAndASecondOneStopsIt) {
    // 524288 bytes is the largest image the tool takes. It makes 10923 packets, 10922 full ones
    // and a last one of 32 bytes, so the transfer lasts long enough for the signals to land in the
    // middle.
    const std::string image = writeFile("image.bin", 524288);
    struct Case {
        std::vector<int> signals;  // sent while the tool is stopped, delivered together
        int status;
        std::string error;  // among the lines on standard error
    };
    // One signal only warns and the transfer ends with 0; two stop it with status 9. The pair uses
    // two different signals because a standard signal that is already pending is not queued again:
    // two SIGINTs sent to the stopped tool would arrive as one.
    const std::vector<Case> cases = {
        {{SIGHUP}, 0, "velmor: stopping now can leave the keyboard unusable, so the upgrade goes on; a second signal "
                      "within 5 seconds stops it anyway"},
        {{SIGINT, SIGTERM}, 9, "velmor: upgrade stopped during the transfer; the keyboard may not start until its "
                               "firmware is upgraded again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        pid_t tool = start("--simulate upgrade --yes --device /dev/hidraw1 " + image);
        // The signals must not come before the transfer has begun. With 10923 packets the first
        // one is still below one percent, so "0%" shows that sending is under way.
        ASSERT_TRUE(waitForOutput("upgrade: 0%"));
        // While the tool is stopped, the signals sent next stay pending, and SIGCONT releases them
        // together. The second therefore falls within the five seconds after the first, however
        // slowly the test itself is scheduled.
        kill(tool, SIGSTOP);
        for (int signal : c.signals) kill(tool, signal);
        kill(tool, SIGCONT);
        ToolRun run = stopped(tool);
        EXPECT_EQ(run.status, c.status) << run.err;
        // The newlines on both sides make the message match only as a whole line, and only when
        // another line comes before it.
        EXPECT_NE(run.err.find("\n" + c.error + "\n"), std::string::npos) << run.err;
    }
}

// `velmor upgrade ... | head -5`: the reader goes away early, and the
// transfer still runs to its end; the exit status tells its result.
TEST_F(ToolTest, AReaderThatClosesEarlyDoesNotCutTheTransferShort) {
    // 10000 packets keep the transfer going long after the reader has taken its few lines and
    // closed the pipe.
    const std::string image = writeFile("image.bin", 10000 * 48);
    // The same assignment as kFaultyKeyboardSet but without the trailing space: here it is handed
    // over as one environment entry, not pasted in front of a shell command.
    const std::string faultySet = std::string(simhid::kDemoKeyboardsVariable) + "=" + simhid::kWithFaultyKeyboards;
    struct Case {
        const char* node;
        // An ignored signal stays ignored across exec, so the tool can start either way. By
        // default a write to the closed pipe would kill it with SIGPIPE; when the signal is
        // ignored the write fails with EPIPE instead. The transfer has to survive both.
        bool sigpipeIgnored;
        size_t lines;  // read before the reader closes
        int status;
        std::string error;
    };
    // Five lines are the four about the keyboard and the first progress line, so the reader leaves
    // just after sending has begun. In the last case it leaves after one line, and the refusal
    // that follows must still reach standard error and the exit status.
    const std::vector<Case> cases = {
        {"/dev/hidraw1", false, 5, 0, ""},
        {"/dev/hidraw1", true, 5, 0, ""},
        {"/dev/hidraw7", false, 1, 6,  // refuses the third packet
         "velmor: upgrade failed with result 103: the keyboard refused a data report (status 2)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.sigpipeIgnored ? ", SIGPIPE ignored" : ""));
        ToolRun run = readFirstLines({"--simulate", "upgrade", "--device", c.node, image, "--yes"}, c.lines,
                                     c.sigpipeIgnored, {faultySet});
        EXPECT_EQ(run.status, c.status);
        // For the two good transfers this is empty: losing the reader is not reported as an error
        // of its own.
        EXPECT_EQ(run.err, c.error);
        // Shows that the reader really stopped early. A full run prints more lines than this, so
        // the check would fail if all the output had been read.
        EXPECT_EQ(linesOf(run.out).size(), c.lines) << run.out;
    }
}

// The terminal goes away during the transfer (its window is closed): the
// hang-up is a first stop signal, which only warns, and every later write to
// the terminal fails; the transfer still ends, and the status tells how.
TEST_F(ToolTest, ATerminalHangUpDuringTheTransferLetsItFinish) {
    const std::string image = writeFile("image.bin", 524288);
    // O_NOCTTY keeps the new terminal from becoming the test program's own. The other side can be
    // opened only after grantpt and unlockpt, so these come before the fork.
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    // ptsname returns a buffer that its next call may overwrite, so the name is copied at once.
    const std::string side = ptsname(terminal);
    pid_t tool = fork();
    if (tool == 0) {
        // The child must not keep its copy of this end. It would survive the exec, and the
        // terminal hangs up only when the last descriptor for this end is closed, so the parent's
        // close below would have no effect.
        close(terminal);
        setsid();  // the terminal opened next becomes the session's
        // Opened without O_NOCTTY by a session leader that has no terminal yet, it becomes the
        // controlling terminal, and that is what makes the hang-up reach the tool as SIGHUP.
        int opened = open(side.c_str(), O_RDWR);
        for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(opened, stream);
        execl(VELMOR_TOOL, VELMOR_TOOL, "--simulate", "upgrade", "--yes", "--device", "/dev/hidraw1", image.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if the exec failed. _exit leaves without running the test program's exit
        // handlers or flushing its buffers a second time, and 127 is the status a shell gives for
        // a command it cannot run.
        _exit(127);
    }
    std::string shown;
    char chunk[4096];
    // The text is collected across reads, so a mark split between two chunks is still found. A
    // read of zero or less means the tool's side is gone; the loop then ends and the check below
    // fails with what was shown.
    for (ssize_t n = 0; shown.find(" packets/s") == std::string::npos;) {
        if ((n = ::read(terminal, chunk, sizeof chunk)) <= 0) break;
        shown.append(chunk, static_cast<size_t>(n));
    }
    ASSERT_NE(shown.find(" packets/s"), std::string::npos) << shown;  // the progress bar
    // If the transfer were already complete, closing the terminal would prove nothing, so the test
    // insists that it is still running.
    ASSERT_EQ(shown.find("100%"), std::string::npos) << shown;
    close(terminal);  // hangs the terminal up
    ToolRun run = stopped(tool);
    // Nothing the tool writes after the hang-up can be read, so the exit status is the one thing
    // left to check.
    EXPECT_EQ(run.status, 0);
}

TEST_F(ToolTest, FailuresEndWithTheirOwnStatusAndOneLine) {
    struct Case {
        // The arguments pass through a shell, on which the quoted paths and the redirection to
        // /dev/full in the table depend.
        std::string args;
        int status;
        std::string message;
    };
    // At 96 bytes this is a valid image of two packets, so it is never the cause of a failure. It
    // also serves as a path that is not a device, and as a parent under which no folder can be
    // made.
    const std::string good = writeFile("good.bin", 96);
    // The statuses group the causes: 2 for wrong arguments, 3 for a path that is no usable
    // keyboard, 5 for the image and 7 for output that cannot be written. The image cases leave out
    // --yes and still expect 5, so the image is checked before confirmation is asked for. Several
    // values lie just past a limit: 524289 bytes, 1001 frames, 51 frames per second. /dev/full
    // refuses every write as if the disk were full, and /sys lets not even root create a file.
    const std::vector<Case> cases = {
        {"--simulate info /dev/hidraw99#mi_02", 3, "no supported keyboard at /dev/hidraw99#mi_02"},
        {"--simulate info /dev/hidraw0", 3, "no supported keyboard at /dev/hidraw0"},  // interface 0
        {"--simulate info '/dev/hidraw1#mi_00'", 3, "no supported keyboard at /dev/hidraw1#mi_00"},
        {"--simulate upgrade --yes --device /dev/hidraw77 " + good, 3, "no supported keyboard at /dev/hidraw77"},
        {"upgrade --yes --device /dev/zero " + good, 3, "/dev/zero is not a hidraw device node"},
        {"upgrade --yes --device " + good + " " + good, 3, "is not a hidraw device node"},
        {"info /dev/null", 3, "/dev/null is not a hidraw device node"},
        {"--simulate upgrade --device /dev/hidraw1 " + file("missing.bin"), 5, "cannot read image"},
        {"--simulate upgrade --device /dev/hidraw1 " + writeFile("empty.bin", 0), 5, "is empty"},
        {"--simulate upgrade --device /dev/hidraw1 " + writeFile("big.bin", 524289), 5, "at most 524288 fit"},
        {"--simulate upgrade --device /dev/hidraw1 " + file(""), 5, "is not a file"},
        {"--simulate upgrade --device /dev/hidraw1 --finish-mode 2 " + good, 2, "--finish-mode: Value 2 not in range 0 to 1"},
        {"frobnicate", 2, "frobnicate"},
        {"upgrade " + good, 2, "--device is required"},
        {"preview noSuchEffect --out x.gif", 2, "unknown effect noSuchEffect"},
        {"preview staticLight --colour 300,0,0 --out x.gif", 2, "colour 300,0,0"},
        {"preview staticLight --press 6,0@0 --out x.gif", 2, "no key at row 6, column 0"},
        {"preview reactiveKey --press 0,1@0 --out x.gif", 2, "the 104-key layout has no key at row 0, column 1"},
        {"preview reactiveKey --model VMHE61 --press 0,0@0 --out x.gif", 2, "the 61-key layout has no key at row 0"},
        {"preview reactiveKey --press 0,0@100 --out x.gif", 2, "with FRAME 0-99"},
        {"preview staticLight --model NOPE --out x.gif", 2, "unknown model NOPE; the models are VMAR87, VMHE61, VMTN104"},
        {"preview gradientWave --direction 99 --out x.gif", 2, "--direction: Value 99 not in range 0 to 7"},
        {"preview staticLight --keys -3 --out x.gif", 2, "--keys must be 61, 87 or 104"},
        {"preview staticLight --frames 1001 --out x.gif", 2, "--frames: Value 1001 not in range 1 to 1000"},
        {"preview staticLight --fps 51 --out x.gif", 2, "--fps: Value 51 not in range 1 to 50"},
        {"preview staticLight --speed 3 --out x.gif", 2, "--speed"},
        {"preview --side sideWave --out x.gif", 2, "the Tern 104 (VMTN104) has no side light strip"},
        {"preview staticLight --tty", 2, "--tty needs a terminal on standard output"},
        {"preview staticLight", 2, "--out FILE.gif or --tty"},
        {"preview staticLight --out " + file("no/such/folder.gif"), 7, "cannot write"},
        {"demo --dir " + good + "/sub", 7, "cannot make the folder"},
        {"demo --dir /sys", 7, "cannot write /sys/profiles.xml"},
        {"models >/dev/full", 7, "velmor: cannot write the output: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = velmor(c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.args.rfind("demo", 0) != 0) {
            EXPECT_EQ(run.out, "");  // the demo says what it does first
        }
        std::vector<std::string> lines = linesOf(run.err);
        // Exactly one line, so no usage text or second message may follow the error.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("velmor: ", 0), 0u);
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

#endif

TEST_F(ToolTest, ASilentKeyboardIsListedWithoutIdentityAndIsNotUpgraded) {
    ToolRun list = velmor("--simulate list", kFaultyKeyboardSet);
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> lines = linesOf(list.out);
    // The header and four keyboards. One that does not answer keeps its place in the list and does
    // not make the command fail.
    ASSERT_EQ(lines.size(), 5u) << list.out;
    EXPECT_EQ(lines[3].rfind(kSilent, 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("did not answer the identity request"), std::string::npos);
    EXPECT_NE(lines[4].find(kRefusing + "  7E57:1084  VMAR87"), std::string::npos) << lines[4];

    ToolRun json = velmor("--simulate list --json", kFaultyKeyboardSet);
    Json parsed(cJSON_Parse(json.out.c_str()), cJSON_Delete);
    ASSERT_EQ(cJSON_GetArraySize(parsed.get()), 4) << json.out;
    // The array has no header, so index 2 is the keyboard that the table shows in lines[3].
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(parsed.get(), 2), "answered")));
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(parsed.get(), 0), "answered")));

    // One command gets the listed path and the other the node, yet the error names the listed path
    // for both. Standard output stays empty because the identity is asked for before anything
    // about the keyboard is printed.
    for (const std::string& command :
         {"info " + quoted(kSilent), "upgrade --yes --device " + quoted(kSilentNode) + " " + writeFile("image.bin", 480)}) {
        ToolRun run = velmor("--simulate " + command, kFaultyKeyboardSet);
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.err, "velmor: the keyboard at " + kSilent + " did not answer the identity request\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ToolTest, TerminalPreviewRedrawsTheBoardInTruecolour) {
    // Standard output is captured here and is no terminal, which --tty refuses unless --force is
    // given. Two frames at 50 a second keep the run short.
    ToolRun run = velmor("preview staticLight --colour 200,100,50 --tty --force --frames 2 --fps 50");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    // Two frames of six lines each. The second starts at lines[6] with the sequence that moves the
    // cursor up six lines, back to the top of the first.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6].rfind("\x1b[6A", 0), 0u);  // the second frame goes back over the first
    // Esc: its edge, three more quarters in its colour, then the gap before F1.
    const std::string lit = "\x1b[48;2;199;99;49m";
    // A key is four cells wide: the first holds a thin bar in the edge colour, the other three are
    // blanks that show the background, and each cell resets the colours after itself. The four
    // plain spaces are a gap of one key width. The expected text stops where the next key begins
    // its own edge, so the rest of the row stays open.
    EXPECT_EQ(lines[0].rfind(lit + "\x1b[38;2;90;90;104m\u258f\x1b[0m" + lit + " \x1b[0m" + lit + " \x1b[0m" + lit +
                                 " \x1b[0m    " + lit + "\x1b[38;2;90;90;104m",
                             0),
              0u)
        << lines[0];
}

TEST_F(ToolTest, HelpNamesEveryExitStatusAndVersionNamesBothVersions) {
    ToolRun run = velmor("--help");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
    // Each status must start a line of its own, indented by two spaces and followed by two.
    // Without that frame a digit elsewhere in the help would satisfy the check.
    for (int status = 0; status <= 9; ++status) {
        EXPECT_NE(run.out.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
    }
    // The table of statuses belongs to the main help and is not repeated in a subcommand's.
    EXPECT_EQ(velmor("list --help").out.find("Exit status:"), std::string::npos);
    ToolRun version = velmor("--version");
    ASSERT_EQ(version.status, 0);
    // Only the major versions of the tool and the library are pinned, so minor releases do not
    // break the test.
    EXPECT_EQ(version.out.rfind("velmor 1.", 0), 0u) << version.out;
    EXPECT_NE(version.out.find(" with velmorSdk V_1."), std::string::npos) << version.out;
}

TEST_F(ToolTest, ModelsListTheSupportedKeyboardsAndTheModelNames) {
    ToolRun table = velmor("models");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("  7E57:1087  Arcus 87\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("  VMHE61    Helion HE61         61  none        60 %\n"), std::string::npos) << table.out;

    ToolRun json = velmor("models --json");
    ASSERT_EQ(json.status, 0) << json.err;
    Json root(cJSON_Parse(json.out.c_str()), cJSON_Delete);
    ASSERT_TRUE(cJSON_IsObject(root.get())) << json.out;
    // The number of supported keyboards is fixed here, so a change to that list needs this figure
    // changed too. The three models below are the ones that the error for an unknown model names.
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(root.get(), "keyboards")), 24);
    const cJSON* models = cJSON_GetObjectItemCaseSensitive(root.get(), "models");
    ASSERT_EQ(cJSON_GetArraySize(models), 3);
    const cJSON* first = cJSON_GetArrayItem(models, 0);
    EXPECT_EQ(text(first, "model"), "VMAR87");
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(first, "keyNum")->valueint, 87);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(first, "layout")));
}

TEST_F(ToolTest, DemoWalksEveryStepAndKeepsItsFilesOnlyWithDir) {
    // Neither level of this folder exists yet, so the demo has to create the parent as well.
    ToolRun run = velmor("demo --dir " + file("new/folder"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Each search starts where the previous text was found, so the texts must appear in this
    // order. The macro's events, for example, have to come after step 5 and before step 6.
    size_t at = 0;
    for (const char* step : {"\n1. ", "\n2. ", "\n3. ", "\n4. ", "\n5. ", "macro 1 holds 4 event(s)", "\n6. ",
                             "sends 5", "bound macro 0: 4 event(s)", "custom light 0: 5 coloured key(s)", "\n7. ",
                             "upgrade finished (result 0)"}) {
        size_t found = run.out.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << run.out;
        at = found;
    }
    for (const char* name : {"profiles.xml", "preview.gif", "macros.xml"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file("new/folder/") + name)) << name;
    }

    ToolRun temporary = velmor("demo");
    ASSERT_EQ(temporary.status, 0) << temporary.err;
    const std::string mark = "files go to ";
    size_t from = temporary.out.find(mark);
    ASSERT_NE(from, std::string::npos) << temporary.out;
    // The folder is the rest of the line after the mark, which is 12 characters long. With the
    // mark at 10 and the newline at 40, the name starts at 22 and has 40 - 10 - 12 = 18
    // characters.
    std::string folder = temporary.out.substr(from + mark.size(), temporary.out.find('\n', from) - from - mark.size());
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

// A folder that holds any of the demo's files is refused unless --force
// says to replace them; a symbolic link by one of their names is then
// replaced itself and its target left as it was.
TEST_F(ToolTest, DemoReplacesFilesInItsFolderOnlyWithForceAndNeverThroughALink) {
#ifndef _WIN32  // symbolic links need privileges on Windows
    const std::string target = writeFile("target", 10);
    auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each name is tried alone, because a single one of the demo's files must be enough for a
    // refusal.
    for (const std::string name : {"profiles.xml", "preview.gif", "macros.xml", "firmware.bin"}) {
        SCOPED_TRACE(name);
        for (const std::string& linked : {target, file("missing")}) {  // a link to a file, a dangling one
            const std::string dir = file("links");
            // The forced run of the round before leaves a full set of files, and the refusal below
            // is expected to name just one. remove_all deletes a link itself and does not follow
            // it, so the target survives the cleaning.
            std::filesystem::remove_all(dir);
            std::filesystem::create_directory(dir);
            std::filesystem::create_symlink(linked, dir + "/" + name);
            ToolRun refused = velmor("demo --dir " + dir);
            // The dangling link has to be refused too. A check that follows links would report
            // that nothing is there, so the tool must look at the entry itself.
            EXPECT_EQ(refused.status, 2);
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(refused.err, "velmor: " + dir + " already holds " + name +
                                       "; give --force to replace them, or another folder\n");
            ToolRun forced = velmor("demo --force --dir " + dir);
            EXPECT_EQ(forced.status, 0) << forced.err;
            // symlink_status does not follow links, so this holds only if the name is now a
            // regular file of its own and no longer a link.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir + "/" + name)));
            EXPECT_EQ(contents(target), std::string(10, '\x5A'));
            // Opening a dangling link for writing would create the file it points to. Its absence
            // shows that the forced run did not write through the link.
            EXPECT_FALSE(std::filesystem::exists(file("missing")));
        }
    }
#endif
    // The files of an earlier run.
    const std::string earlier = file("earlier");
    // The first run creates the folder and needs no --force. It leaves all four files behind,
    // which the refusal of the second run then lists in one message.
    ASSERT_EQ(velmor("demo --dir " + earlier).status, 0);
    ToolRun again = velmor("demo --dir " + earlier);
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("already holds profiles.xml, preview.gif, macros.xml, firmware.bin;"), std::string::npos)
        << again.err;
    ToolRun replaced = velmor("demo --dir " + earlier + " --force");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
}

}  // namespace

#ifdef _WIN32
namespace {

// hidapi's enumeration says who a path is; what it does not list, and any
// interface but the command interface, is refused before a report is sent.
TEST_F(ToolTest, OnlyTheListedCommandInterfaceOfASupportedKeyboardIsTaken) {
    const std::string image = writeFile("image.bin", 480);
    // The ids are those of the Arcus 87, but the interface is 0 and not 2, so it is the right
    // keyboard and the wrong part of it.
    const std::string otherInterface = "\\\\?\\hid#vid_7e57&pid_1087&mi_00#7&0&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    struct Case {
        std::string given;
        std::string message;
    };
    // The second path has the ids of a supported keyboard and "mi_02" in it, but the enumeration
    // does not list it. It is refused all the same: the wording of a path proves nothing.
    const std::vector<Case> cases = {
        {otherInterface, otherInterface + " is interface 0 of the Arcus 87 (7E57:1087), not its command interface"},
        {"\\\\?\\hid#vid_7e57&pid_1087&mi_02#9&9", "\\\\?\\hid#vid_7e57&pid_1087&mi_02#9&9 is not the path of a HID device"},
        {"NUL", "NUL is not the path of a HID device"},
        {image, image + " is not the path of a HID device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // With --yes and a valid image, the path is the only thing left that can stop the upgrade.
        // info must refuse it in the same words.
        for (const std::string& command : {"upgrade --yes --device " + quoted(c.given) + " " + image, "info " + quoted(c.given)}) {
            ToolRun run = velmor("--simulate " + command);
            EXPECT_EQ(run.status, 3) << run.err;
            EXPECT_EQ(run.out, "");
            std::vector<std::string> lines = linesOf(run.err);
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        }
    }
}

}  // namespace
#else
namespace {

TEST_F(ToolTest, OnlyTheCommandInterfaceOfASupportedKeyboardIsTaken) {
    struct Case {
        // In the tables below the values are the node's name, the bus, the vendor and product ids
        // and the interface number. The bus is 3 except in the case refused as not being a USB
        // device, and -1 stands for an interface number that sysfs does not give.
        FakeHidraw node;  // what sysfs says
        std::string given;
        int status;
        std::string message;
    };
    // The simulator presents /dev/hidraw1 as 7E57:1087 throughout, while sysfs tells a different
    // story in each refused case. The tool has to believe neither alone: when sysfs says 7E57:1104
    // the two disagree and the node is refused. In the last case sysfs knows only hidraw2, so
    // hidraw1 counts as no hidraw node.
    const std::vector<Case> cases = {
        {{"hidraw1", 3, 0x7E57, 0x1087, 2}, "/dev/hidraw1", 0, ""},
        {{"hidraw1", 3, 0x7E57, 0x1087, 2}, "'/dev/hidraw1#mi_02'", 0, ""},
        {{"hidraw1", 3, 0x046D, 0xC077, 0}, "/dev/hidraw1", 3,
         "/dev/hidraw1 belongs to device 046D:C077, which is not a supported keyboard"},
        {{"hidraw1", 3, 0x7E57, 0x1087, 0}, "/dev/hidraw1", 3,
         "/dev/hidraw1 is interface 0 of the Arcus 87 (7E57:1087), not its command interface"},
        {{"hidraw0", 3, 0x7E57, 0x1087, 0}, "/dev/hidraw0", 3, "/dev/hidraw0 is interface 0 of the Arcus 87"},
        {{"hidraw1", 5, 0x7E57, 0x1087, 2}, "/dev/hidraw1", 3, "/dev/hidraw1 is not a USB device"},
        {{"hidraw1", 3, 0x7E57, 0x1087, -1}, "/dev/hidraw1", 3,
         "sysfs does not give the USB interface number of /dev/hidraw1"},
        {{"hidraw1", 3, 0x7E57, 0x1104, 2}, "/dev/hidraw1", 3,
         "/dev/hidraw1 is 7E57:1104 in sysfs but 7E57:1087 to the library"},
        {{"hidraw2", 3, 0x7E57, 0x1087, 2}, "/dev/hidraw1", 3, "/dev/hidraw1 is not a hidraw device node"},
    };
    const std::string image = writeFile("image.bin", 480);
    int tree = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given + " as " + c.node.node + " " + std::to_string(c.node.vid) + ":" + std::to_string(c.node.pid));
        // Each case gets a tree of its own, so a node added for an earlier case cannot be found by
        // a later one.
        const std::string root = file("sys" + std::to_string(tree++));
        addFakeHidraw(root, c.node);
        const std::string environment = "VELMOR_SYSFS_ROOT=" + root + " ";
        for (const std::string& command : {"upgrade --yes --device " + c.given + " " + image, "info " + c.given}) {
            ToolRun run = velmor("--simulate " + command, environment);
            EXPECT_EQ(run.status, c.status) << run.err;
            // The accepted cases are done here; the checks below are about refusals.
            if (c.status == 0) continue;
            EXPECT_EQ(run.out, "");
            std::vector<std::string> lines = linesOf(run.err);
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
            // The refusal says where its sysfs came from.
            EXPECT_NE(lines[0].find(" (sysfs read from VELMOR_SYSFS_ROOT=" + root + ", not /sys)"), std::string::npos)
                << lines[0];
        }
    }
    // Outside the simulation the node must also be the device sysfs names.
    const std::string root = file("real");
    addFakeHidraw(root, {"hidraw93", 3, 0x7E57, 0x1087, 2});
    // Run without --simulate, and with a sysfs entry that passes every check on bus, ids and
    // interface. What remains to refuse is the node itself.
    ToolRun real = velmor("upgrade --yes --device /dev/hidraw93 " + image, "VELMOR_SYSFS_ROOT=" + root + " ");
    EXPECT_EQ(real.status, 3);
    EXPECT_EQ(real.err, "velmor: /dev/hidraw93 is not the device node of hidraw93 (sysfs read from VELMOR_SYSFS_ROOT=" +
                            root + ", not /sys)\n");
    // Read from /sys, a refusal names no variable.
    ToolRun system = velmor("upgrade --yes --device /dev/null " + image, "VELMOR_SYSFS_ROOT= ");
    EXPECT_EQ(system.status, 3);
    // The ending names the command that lists the keyboards, in the place where the other refusals
    // give the source of their sysfs.
    EXPECT_EQ(system.err, "velmor: /dev/null is not a hidraw device node (velmor list shows the keyboards)\n");
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string and no error here; the caller asserts that
// the text is not empty.
std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(VELMOR_TOOL_SOURCES) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The options are taken from the tool's own help and not from a list kept here. An option added to
// the tool therefore fails this test until the manual page and both completion files mention it.
TEST_F(ToolTest, TheManualPageAndTheCompletionsKnowEveryCommandAndOption) {
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"velmor.1.scd", sourceFile("velmor.1.scd")},
        {"completions/velmor.bash", sourceFile("completions/velmor.bash")},
        {"completions/_velmor", sourceFile("completions/_velmor")},
    };
    // Two dashes, a lower-case letter, then letters or further dashes, so "--finish-mode" matches
    // as a whole and the match ends at the space or sign after it.
    const std::regex option("--[a-z][a-z-]*");
    // The empty name asks for the help of the tool itself, which brings in the global options.
    for (const std::string command : {"", "list", "info", "upgrade", "preview", "models", "demo"}) {
        ToolRun help = velmor(command + " --help");
        ASSERT_EQ(help.status, 0) << command;
        for (const auto& [name, text] : documents) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(text.empty());
            if (!command.empty()) {
                EXPECT_NE(text.find(command), std::string::npos) << command;
            }
            // The iterators refer to help.out and to the expression without copying them, so both
            // must outlive the loop. A default-constructed iterator marks the end.
            for (std::sregex_iterator found(help.out.begin(), help.out.end(), option), end; found != end; ++found) {
                EXPECT_NE(text.find(found->str()), std::string::npos) << command << " " << found->str();
            }
        }
    }
}

}  // namespace

namespace {

// A node of a supported keyboard that the user may not open, as before the
// udev rules are installed: root makes it, another user runs the tool. That
// user may not reach the build folder (a checkout in root's home), so the
// tool and the library run from copies in the test's folder.
TEST_F(ToolTest, ANodeThatMayNotBeOpenedNamesTheUdevRules) {
    const std::string node = file("hidraw93");
    // The user is tested first, so an ordinary user does not even attempt mknod. It can fail for
    // root too, for instance in a container, and the test is then skipped as well. Mode 0600 shuts
    // out everyone but root, which is the condition the test needs.
    if (getuid() != 0 || mknod(node.c_str(), S_IFCHR | 0600, makedev(245, 93)) != 0) {
        GTEST_SKIP() << "needs root to make a device node";
    }
    // The other user has to pass through the test's folder to reach the node and the programs. The
    // add option keeps the permissions already set; without it they would be replaced by these
    // two.
    std::filesystem::permissions(file(""), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const std::string programs = file("programs");
    std::filesystem::create_directory(programs);
    std::filesystem::copy_file(VELMOR_TOOL, programs + "/velmor");
    // The loader searches LD_LIBRARY_PATH for the name recorded in the program, which is the
    // soname, so the copy must carry that name whatever the built file is called.
    std::filesystem::copy_file(VELMOR_LIBRARY_FILE, programs + "/" + VELMOR_LIBRARY_SONAME);
    const std::string root = file("sys");
    // The entry describes the command interface of a supported keyboard, so the earlier checks
    // pass and opening the node is what fails.
    addFakeHidraw(root, {"hidraw93", 3, 0x7E57, 0x1087, 2});
    const std::string image = writeFile("image.bin", 480);
    for (const std::string& command : {"upgrade --yes --device " + node + " " + image, "info " + node}) {
        SCOPED_TRACE(command);
        // setpriv changes the user and then runs the tool, which keeps the variables set in front
        // of it. --clear-groups also drops root's supplementary groups, which the tool would
        // otherwise still hold.
        ToolRun run = shell("VELMOR_SYSFS_ROOT=" + root + " LD_LIBRARY_PATH=" + programs +
                            " setpriv --reuid=65534 --regid=65534 --clear-groups " + programs + "/velmor " + command);
        // The same status as for a keyboard that does not answer: the device was found and
        // accepted but could not be talked to.
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.err, "velmor: no permission to open " + node +
                               ": install the udev rules 70-velmor-keyboards.rules (the library's package puts them "
                               "in /usr/lib/udev/rules.d; else copy them to /etc/udev/rules.d), then run 'sudo "
                               "udevadm control --reload-rules && sudo udevadm trigger' and plug the keyboard in "
                               "again\n");
    }
}

}  // namespace
#endif
