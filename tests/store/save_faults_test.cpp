// Saves that are cut short: by SIGKILL at any moment, by a write the system
// refuses, and by other processes saving the same file at the same time.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

#include "store/child_process_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class SaveFaultsTest : public ChildProcessStoreTest {
protected:
    static constexpr int kProfiles = 50;

    void SetUp() override {
        ChildProcessStoreTest::SetUp();
        std::vector<std::string> indexes;
        for (int i = 0; i < kProfiles; ++i) indexes.push_back(std::to_string(i));
        makeProfiles(indexes);
        ASSERT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "7", "0", "Custom 0", "UnUsing", -1));
    }

    // The file is one whole print of a tree holding every profile: nothing
    // cut, nothing of two writers mixed.
    static ::testing::AssertionResult wholeFile(const std::string& path) {
        const std::string text = read(path);
        TiXmlDocument document;
        document.Parse(text.c_str());
        if (document.Error()) return ::testing::AssertionFailure() << "does not parse: " << document.ErrorDesc();
        TiXmlPrinter printer;
        document.Accept(&printer);
        if (text != printer.Str()) return ::testing::AssertionFailure() << "is not one whole print";
        int profiles = 0;
        for (TiXmlElement* e = document.RootElement()->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            ++profiles;
        }
        if (profiles != kProfiles) return ::testing::AssertionFailure() << "holds " << profiles << " profiles";
        return ::testing::AssertionSuccess();
    }

    // What the file holds after `change`, made on a copy elsewhere.
    std::string textAfter(const std::function<void(const char*)>& change) {
        const std::string copy = path_copy();
        write(copy, read(path()));
        change(copy.c_str());
        std::string text = read(copy);
        std::remove(copy.c_str());
        return text;
    }

private:
    std::string path_copy() const { return directory() + ".copy.xml"; }
};

// A child saves once and is killed at a random moment of that save, many
// times over: the file is then always the old text or the new one, byte for
// byte. Killed saves leave no temporary file behind for the next save.
TEST_F(SaveFaultsTest, KilledSavesLeaveTheOldOrTheNewFile) {
    auto change = [](const char* file) { CVelmorXML_ModifyProfileNodeInfo(file, "25", "renamed while killed"); };
    const std::string before = read(path());
    const std::string after = textAfter(change);
    ASSERT_NE(before, after);

    auto start = Clock::now();
    write(path(), after);
    change(path());
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

    std::mt19937 random(20250903);
    std::uniform_int_distribution<int64_t> moment(0, 2 * saveTime.count() + 500);
    int oldSeen = 0, newSeen = 0;
    const auto stop = Clock::now() + std::chrono::seconds(2);
    for (int round = 0; round < 400 && Clock::now() < stop; ++round) {
        write(path(), before);
        pid_t child = fork();
        if (child == 0) {
            change(path());
            _exit(0);
        }
        usleep(static_cast<useconds_t>(moment(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = read(path());
        ASSERT_TRUE(now == before || now == after) << "round " << round << ": " << now.size() << " bytes";
        (now == before ? oldSeen : newSeen)++;
    }
    RecordProperty("old", oldSeen);
    RecordProperty("new", newSeen);

    ASSERT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "8", "0", "Custom 0", "UnUsing", -1));
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"})
        << "the next save removes what killed saves left";
}

// Writes the system refuses leave the old file byte for byte and no
// temporary file; the exports that report their write say false.
TEST_F(SaveFaultsTest, RefusedWritesLeaveTheOldFile) {
    struct Export {
        const char* name;
        std::function<bool()> call;  // the export's result; true for those that report nothing
    };
    const char* file = path();
    const std::vector<Export> reporting{
        {"AddProFileCustomLightNode", [=] { return CVelmorXML_AddProFileCustomLightNode(file, "7", "1", "n", "UnUsing", -1); }},
        {"ClearProFileCustomLightNode", [=] { return CVelmorXML_ClearProFileCustomLightNode(file, "7", "0"); }},
        {"DeleteProFileCustomLightNode", [=] { return CVelmorXML_DeleteProFileCustomLightNode(file, "7", "0"); }},
        {"ModifyProFileCustomLightNodeName",
         [=] { return CVelmorXML_ModifyProFileCustomLightNodeName(file, "7", "0", "x"); }},
        {"ModifyProFileCustomLightNodeUsingStatus",
         [=] { return CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(file, "7", "0", "Using", 0); }},
        {"ExpandLight_AddProfileDesktopAreaColorCollectDataInfo",
         [=] { return CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(file, "7", 1, 2, 3, 4); }},
    };
    const std::vector<Export> silent{
        {"ModifyXMLFileProfileIndex", [=] { return CVelmorXML_ModifyXMLFileProfileIndex(file, 9), true; }},
        {"CreateProFileXmlParentNode", [=] { return CVelmorXML_CreateProFileXmlParentNode(file, "99", "n", 1), true; }},
        {"ModifyProfileNodeInfo", [=] { return CVelmorXML_ModifyProfileNodeInfo(file, "7", "x"), true; }},
        {"DeleteProFileSelectedNode", [=] { return CVelmorXML_DeleteProFileSelectedNode(file, "7"), true; }},
        {"SetProFileIntoSleepTimeInfo", [=] { return CVelmorXML_SetProFileIntoSleepTimeInfo(file, "7", 1, 2), true; }},
    };
    struct Refusal {
        const char* what;
        std::function<bool()> inChild;  // false: the refusal cannot be had
        std::function<void()> before, after;
    };
    const std::string dir = directory();
    const std::vector<Refusal> refusals{
        {"files may not grow past 4 KB",
         [] {
             signal(SIGXFSZ, SIG_IGN);  // the oversized write fails with EFBIG instead
             struct rlimit limit {
                 4096, 4096
             };
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [] {}, [] {}},
        // root writes to any directory: the child drops to an ordinary user.
        {"the directory is read-only",
         [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); },
         [=] {
             chmod(file, 0666);
             chmod(dir.c_str(), 0555);
         },
         [=] { chmod(dir.c_str(), 0700); }},
    };

    const std::string before = read(path());
    ASSERT_GT(before.size(), 4096u * 4);
    for (const Refusal& refusal : refusals) {
        for (const std::vector<Export>* group : {&reporting, &silent}) {
            for (const Export& e : *group) {
                SCOPED_TRACE(std::string(refusal.what) + ", " + e.name);
                write(path(), before);
                refusal.before();
                int status = inChild([&] {
                    if (!refusal.inChild()) return 2;
                    return e.call() ? 1 : 0;
                });
                refusal.after();
                ASSERT_NE(status, 2) << "cannot set up the refusal";
                if (group == &reporting) {
                    EXPECT_EQ(status, 0) << "the export reports the refused write";
                }
                EXPECT_TRUE(read(path()) == before) << "the old file is left byte for byte";
                EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"});
            }
        }
    }
    for (const Export& e : reporting) {
        write(path(), before);
        EXPECT_TRUE(e.call()) << e.name << " writes once nothing refuses it";
    }
}

// Writers in several processes change the same file at once, with no lock:
// readers meanwhile and the file at the end always see one writer's whole
// file, every profile in it, each name one that some writer gave.
TEST_F(SaveFaultsTest, ConcurrentWritersLeaveOneWritersWholeFile) {
    constexpr int kWriters = 4;
    constexpr int kChanges = 25;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        if (child == 0) {
            const std::string index = std::to_string(w);
            for (int k = 0; k < kChanges; ++k) {
                CVelmorXML_ModifyProfileNodeInfo(path(), index.c_str(), ("writer " + index + " change " + std::to_string(k)).c_str());
                CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "30", std::to_string(w * 100 + k).c_str(), "A", "0",
                                                          "1", "1", "5");
            }
            _exit(0);
        }
        writers.push_back(child);
    }
    int reads = 0;
    for (int running = kWriters; running > 0;) {
        ASSERT_TRUE(wholeFile(path())) << "read " << reads;
        ++reads;
        running = 0;
        for (pid_t writer : writers) running += waitpid(writer, nullptr, WNOHANG) == 0 ? 1 : 0;
    }
    ASSERT_TRUE(wholeFile(path()));
    ProfileNodeInfoStu info{};
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_TRUE(CVelmorXML_SelectProfileNodeInfo(path(), std::to_string(w).c_str(), &info));
        std::string name = info.name;
        EXPECT_TRUE(name == "P" + std::to_string(w) || name.rfind("writer " + std::to_string(w) + " change ", 0) == 0)
            << name;
    }
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"}) << "every writer removed its temporary";
}

}  // namespace
