/*
 * Checks that a save of the profile store either takes effect completely or leaves the old file
 * untouched. Failures are provoked in forked children, because a file size limit, a kill or a
 * dropped user id would otherwise hit the test runner itself. The parent waits for the child
 * before it looks at the file, so the checks see a state that nobody is still changing. Besides
 * the contents, the tests compare the directory listing, since a save that works through a
 * temporary file could leave it behind.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <random>

#include "store/child_process_fixture.h"

namespace {

class DurableSaveTest : public ChildProcessStoreTest {
protected:
    void SetUp() override {
        ChildProcessStoreTest::SetUp();
        std::vector<std::string> indexes;
        // Indexes run from "0" to "19". The tests address the last one, and twenty profiles bring
        // the file over the 8192 bytes that the size limit test asserts.
        for (int i = 0; i < 20; ++i) indexes.push_back(std::to_string(i));
        makeProfiles(indexes);
    }

    // Runs body in a child process whose files may not grow beyond limit
    // bytes; returns its exit status.
    static int inChildWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
        // Signal disposition and limit both belong to the child, so the parent can repeat the same
        // save without them. The signal has to be ignored before body writes: its default action
        // would end the child before it could return a status.
        return inChild([&] {
            signal(SIGXFSZ, SIG_IGN);  // an oversized write fails with EFBIG instead
            struct rlimit rl {
                // The hard limit is lowered along with the soft one, and an ordinary process
                // cannot raise it again.
                limit, limit
            };
            setrlimit(RLIMIT_FSIZE, &rl);
            return body();
        });
    }
};

TEST_F(DurableSaveTest, FailedWriteLeavesTheOldFileByteForByte) {
    const std::string before = read(path());
    // More than twice the limit of 4096, so a complete rewrite cannot fit even if the change
    // shortens the file a little.
    ASSERT_GT(before.size(), 8192u);
    int status = inChildWithFileSizeLimit(4096, [&] {
        // The result of this call alone becomes the exit status; the two calls after it are judged
        // by the unchanged bytes.
        bool written = CVelmorXML_AddProFileCustomLightNode(path(), "19", "0", "n", "UnUsing", -1);
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "19", "4", "A", "0", "1", "1", "5");
        CVelmorXML_SetProFileIntoSleepTimeInfo(path(), "0", 1, 2);
        // The status is inverted: 0 means that the export returned false.
        return written ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the custom-light export reports the failed write";
    EXPECT_EQ(read(path()), before);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";

    // The same arguments succeed in the parent, which shows that the limit caused the failure and
    // not the input.
    EXPECT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "19", "0", "n", "UnUsing", -1)) << "without the limit";
}

TEST_F(DurableSaveTest, KilledWhileSavingNeverLeavesAnUnparsableFile) {
    // The fixed seed repeats the sequence of pauses from run to run, though where a kill lands
    // still depends on scheduling.
    std::mt19937 random(20250903);
    // Microseconds, so a kill comes up to 20 ms after the fork and can hit different stages of a
    // save.
    std::uniform_int_distribution<int> pause(0, 20000);
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        if (child == 0) {
            // Adding and deleting the same macro keeps the file from growing. The loop has no
            // exit; the child ends by SIGKILL, which gives it no chance to clean up.
            for (;;) {
                CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "10", "4", "A", "0", "1", "1", "5");
                CVelmorXML_DeleteProFileMacroWithKeyInfoItem(path(), "10", "4");
            }
        }
        usleep(pause(random));
        kill(child, SIGKILL);
        // Once this returns the child is gone and can no longer write while the file is parsed.
        waitpid(child, nullptr, 0);
        Parsed file(path());
        ASSERT_TRUE(file.ok) << "round " << round;
        // Positions count from 0, so this is the last of the twenty profiles; a file that parses
        // but lost its tail fails here.
        ASSERT_NE(file.profile(19), nullptr) << "round " << round;
    }
    CVelmorXML_ModifyProfileNodeInfo(path(), "3", "after the crashes");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"})
        << "the next save leaves no temporary file of a killed process";
}

// Temporary files of processes that are gone are removed by the next save;
// those of a process that still runs, and files of other names, are kept.
TEST_F(DurableSaveTest, TheNextSaveRemovesOnlyTemporaryFilesOfDeadProcesses) {
    pid_t running = fork();
    if (running == 0) {
        // Blocks the child so that its process id belongs to a live process during the save below.
        pause();
        _exit(0);
    }
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    // An exited child keeps its process id until it is waited for; without this the id would still
    // look alive.
    waitpid(gone, nullptr, 0);
    const std::string ofRunning = ".profiles.xml." + std::to_string(running) + ".0.tmp";
    // The number after the process id is 3 here and 0 in the other names, so removal must not
    // depend on it.
    const std::string ofGone = ".profiles.xml." + std::to_string(gone) + ".3.tmp";
    // Carries the dead process's id but another file's name, so the id alone must not be enough
    // for removal.
    const std::string otherFile = ".other.xml." + std::to_string(gone) + ".0.tmp";
    for (const std::string& name : {ofRunning, ofGone, otherFile}) write(file(name), "partial");

    CVelmorXML_ModifyProfileNodeInfo(path(), "3", "saved");
    std::vector<std::string> left = directoryEntries();
    // Directory entries come in no defined order, so both lists are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{ofRunning, otherFile, "profiles.xml"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
}

TEST_F(DurableSaveTest, AReadOnlyFileIsNotReplaced) {
    const std::string before = read(path());
    ASSERT_EQ(chmod(path(), 0444), 0);
    // With the directory open to everyone, replacing the file by a rename would succeed for the
    // dropped user. The refusal therefore has to come from the file's own mode.
    ASSERT_EQ(chmod(directory().c_str(), 0777), 0);
    pid_t child = fork();
    if (child == 0) {
        // root may write anything: drop to an ordinary user for the check
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(CVelmorXML_AddProFileCustomLightNode(path(), "19", "0", "n", "UnUsing", -1) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the custom-light export reports the refused write";
    EXPECT_EQ(read(path()), before);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"});
    chmod(directory().c_str(), 0700);
}

TEST_F(DurableSaveTest, SavingKeepsTheFileModeAndWritesThroughASymbolicLink) {
    chmod(path(), 0640);
    const std::string link = file("link.xml");
    ASSERT_EQ(symlink(path(), link.c_str()), 0);
    CVelmorXML_ModifyProfileNodeInfo(link.c_str(), "3", "renamed");
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    // lstat looks at the link itself: a save that renamed its new file over the link would have
    // turned it into a regular file.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path(), &st), 0);
    // The mask strips the file type bits and keeps the permissions, so a replacement file created
    // with default permissions would show.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ProfileNodeInfoStu info{};
    // Reads through the real path, proving that the change made through the link reached its
    // target.
    ASSERT_TRUE(CVelmorXML_SelectProfileNodeInfo(path(), "3", &info));
    EXPECT_STREQ(info.name, "renamed");
}

}  // namespace
