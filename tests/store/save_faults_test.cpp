// Saves that are cut short: by SIGKILL at each step, by a write the system
// refuses, and by other processes saving the same file at the same time.
#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "store/child_process_fixture.h"

namespace {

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

// A save killed at a chosen step. The test program's own rename and fsync
// take the place of the C library's for the library too; in a child that
// armed a step they kill the process at that call, else they pass it on.
enum class KillAt { Nowhere, FirstFlush, Rename, DirectoryFlush };
KillAt killAt = KillAt::Nowhere;
int flushes = 0;

template <class Call>
Call realCall(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    if (killAt == KillAt::Rename) raise(SIGKILL);
    static auto real = realCall<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int fsync(int fd) {
    ++flushes;
    if ((killAt == KillAt::FirstFlush && flushes == 1) || (killAt == KillAt::DirectoryFlush && flushes == 2)) {
        raise(SIGKILL);
    }
    static auto real = realCall<int (*)(int)>("fsync");
    return real(fd);
}

namespace {

// A child saves once and is killed at each step of that save in turn: with
// the new text written but not flushed, with it complete under its temporary
// name, and with it moved in place. The file is then the old text or the new
// one, byte for byte; the temporary file a kill left is removed by the next
// save.
TEST_F(SaveFaultsTest, KilledSavesLeaveTheOldOrTheNewFile) {
    auto change = [](const char* file) { CVelmorXML_ModifyProfileNodeInfo(file, "25", "renamed while killed"); };
    const std::string before = read(path());
    const std::string after = textAfter(change);
    ASSERT_NE(before, after);

    struct Step {
        const char* what;
        KillAt kill;
        bool replaced;  // the file holds the new text
        size_t leftBehind;
    };
    for (const Step& step : {Step{"new text not flushed", KillAt::FirstFlush, false, 0},
                             Step{"new text complete, not moved", KillAt::Rename, false, 1},
                             Step{"new text in place", KillAt::DirectoryFlush, true, 0}}) {
        SCOPED_TRACE(step.what);
        write(path(), before);
        pid_t child = fork();
        if (child == 0) {
            killAt = step.kill;
            flushes = 0;
            change(path());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was killed at its step";
        EXPECT_TRUE(read(path()) == (step.replaced ? after : before));
        EXPECT_EQ(directoryEntries().size(), 1 + step.leftBehind);

        CVelmorXML_ModifyXMLFileProfileIndex(path(), 3);
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"})
            << "the next save removes what the killed save left";
    }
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
