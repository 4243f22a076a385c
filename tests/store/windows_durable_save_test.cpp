// Durable saves on Windows: what the Linux cases check with file modes and
// processes, here with file attributes and Windows processes.
#include <winsock2.h>  // the fixture's platform helper takes Winsock ahead of windows.h
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "store/store_fixture.h"

namespace {

class WindowsDurableSave : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeProfiles({"1", "2"});
    }

    std::vector<std::string> directoryEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A process of this program, held suspended: it exists until ended.
    static PROCESS_INFORMATION suspendedProcess() {
        char program[MAX_PATH];
        GetModuleFileNameA(nullptr, program, sizeof program);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::string command = std::string("\"") + program + "\" --gtest_list_tests";
        EXPECT_TRUE(CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &process));
        return process;
    }

    static void end(PROCESS_INFORMATION& process) {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

TEST_F(WindowsDurableSave, AReadOnlyFileIsNotReplaced) {
    const std::string before = read(path());
    ASSERT_TRUE(SetFileAttributesA(path(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1));
    EXPECT_EQ(read(path()), before);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";

    ASSERT_TRUE(SetFileAttributesA(path(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1));
}

TEST_F(WindowsDurableSave, SavingKeepsTheFilesAttributes) {
    ASSERT_TRUE(SetFileAttributesA(path(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "n", "UnUsing", -1));
    DWORD attributes = GetFileAttributesA(path());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"profiles.xml"});
}

// Temporary files of processes that are gone are removed by the next save;
// those of a process that still runs, and files of other names, are kept.
TEST_F(WindowsDurableSave, TheNextSaveRemovesOnlyTemporaryFilesOfEndedProcesses) {
    PROCESS_INFORMATION running = suspendedProcess();
    PROCESS_INFORMATION gone = suspendedProcess();
    const DWORD gonePid = gone.dwProcessId;
    end(gone);
    const std::string ofRunning = ".profiles.xml." + std::to_string(running.dwProcessId) + ".0.tmp";
    const std::string ofGone = ".profiles.xml." + std::to_string(gonePid) + ".3.tmp";
    const std::string otherFile = ".other.xml." + std::to_string(gonePid) + ".0.tmp";
    for (const std::string& name : {ofRunning, ofGone, otherFile}) write(file(name), "partial");

    CVelmorXML_ModifyProfileNodeInfo(path(), "2", "saved");
    std::vector<std::string> expected{ofRunning, otherFile, "profiles.xml"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directoryEntries(), expected);
    end(running);
}

}  // namespace
