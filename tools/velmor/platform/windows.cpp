// Windows: devices as hidapi enumerates them, a HANDLE opened on the
// keyboard's path for the upgrade, the console's Ctrl-C and Ctrl-Break, and
// the simulated keyboard's hidapi.dll loaded from its own folder before the
// library is. velmor.exe loads velmorSdk.dll and hidapi.dll at their first
// call (delay-loaded), so that a hidapi.dll loaded before then, the
// simulator's, is the one both of them use.
#include <windows.h>
#include <fcntl.h>
#include <hidapi.h>
#include <io.h>
#include <stdlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform.h"
#include "simulation.h"

namespace velmor::tool {

namespace {

namespace fs = std::filesystem;

// Read by the simulator: plug the demonstration keyboards when it loads. A
// value already set (by a test, say) is kept.
constexpr char kDemoKeyboards[] = "VELMOR_SIMULATED_KEYBOARDS";
constexpr char kUpgradeHandle[] = "simhid_upgradeHandle";
constexpr char kHidapi[] = "hidapi.dll";
constexpr char kLibrary[] = "velmorSdk.dll";
// Where the simulator's hidapi.dll is, relative to the tool's folder: the
// build tree's layout, then the distribution's (dist/ beside
// dist-simulated-keyboard/).
constexpr const char* kSimulatorPlaces[] = {"simulated-keyboard", "../dist-simulated-keyboard"};
constexpr ULONGLONG kSecondStopTicks = kSecondStopSeconds * 1000ULL;

using UpgradeHandleFunction = HANDLE (*)(const char*);

UpgradeHandleFunction upgradeHandleFunction() {
    HMODULE hidapi = GetModuleHandleA(kHidapi);
    if (hidapi == nullptr) return nullptr;
    return reinterpret_cast<UpgradeHandleFunction>(reinterpret_cast<void*>(GetProcAddress(hidapi, kUpgradeHandle)));
}

fs::path ownDirectory() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return fs::current_path();
    return fs::path(path).parent_path();
}

// Windows paths are matched without regard to case, as Windows opens them.
bool samePath(const char* listed, const std::string& given) { return _stricmp(listed, given.c_str()) == 0; }

// The first and the second stop request; the handler runs on a thread of
// its own that the system starts for each event.
std::atomic<ULONGLONG> firstStopTick{0};

void writeError(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

BOOL WINAPI onControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const ULONGLONG tick = GetTickCount64() + 1;  // never 0
    ULONGLONG first = 0;
    if (!firstStopTick.compare_exchange_strong(first, tick) && tick - first <= kSecondStopTicks) {
        writeError(kStoppedMessage);
        // At once, as the handler's thread stands: nothing of the transfer's
        // state is unwound or flushed.
        TerminateProcess(GetCurrentProcess(), kUpgradeStopped);
    }
    firstStopTick = tick;
    writeError(kFirstStopWarning);
    return TRUE;
}

bool isConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

std::string lastErrorText(DWORD error) {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : fmt::format("Windows error {}", error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

}  // namespace

std::string nodeOf(const std::string& path) { return path; }

// hidapi's own entry for the path: its vendor and product ids, and the USB
// interface number that the path spells as "mi_NN".
std::optional<NodeIdentity> systemIdentity(const std::string& node) {
    std::unique_ptr<hid_device_info, decltype(&hid_free_enumeration)> entries(hid_enumerate(0, 0),
                                                                               hid_free_enumeration);
    const hid_device_info* entry = entries.get();
    while (entry != nullptr && (entry->path == nullptr || !samePath(entry->path, node))) entry = entry->next;
    if (entry == nullptr) {
        throw identityRefusal(
            fmt::format("{} is not the path of a HID device (velmor list shows the keyboards)", node));
    }
    NodeIdentity identity;
    identity.vid = entry->vendor_id;
    identity.pid = entry->product_id;
    std::string path = entry->path;
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t mark = path.find("&mi_");
    if (mark == std::string::npos) {
        throw identityRefusal(fmt::format("the path {} gives no USB interface number", node));
    }
    identity.interfaceNumber = std::atoi(path.c_str() + mark + 4);
    return identity;
}

Failure identityRefusal(const std::string& message) { return Failure(kNoKeyboard, message); }

// Windows lets any user open a keyboard's command interface; a refusal shows
// when it is opened.
bool mayOpen(const std::string&) { return true; }

Failure noPermission(const std::string& node) {
    return Failure(kNoAnswer, fmt::format("access to {} was denied: another program (the keyboard maker's, say) may "
                                          "hold the keyboard; close it and try again",
                                          node));
}

PlatformFileHandle openUpgradeHandle(const std::string& node) {
    if (simulated()) {
        HANDLE handle = simulatedUpgradeHandle(node);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        throw Failure(kNoKeyboard, fmt::format("cannot open device {}: no simulated keyboard there", node));
    }
    // Synchronous reads and writes: no FILE_FLAG_OVERLAPPED.
    HANDLE handle = CreateFileA(node.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) throw noPermission(node);
    throw Failure(kNoKeyboard, fmt::format("cannot open device {}: {}", node, lastErrorText(error)));
}

void closeUpgradeHandle(PlatformFileHandle handle) { CloseHandle(handle); }

// A write into a pipe whose reader went away fails; nothing ends the tool.
void surviveClosedOutput() {}

StopRequestGuard::StopRequestGuard() {
    firstStopTick = 0;
    SetConsoleCtrlHandler(onControl, TRUE);
}

StopRequestGuard::~StopRequestGuard() { SetConsoleCtrlHandler(onControl, FALSE); }

// Permissions come from the folder; the new file is the C library's usual.
int createReplacement(char* nameTemplate, const std::string&) { return mkstemp(nameTemplate); }

bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

// CREATE_NEW fails on any name that is there, a symbolic link's too.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool complete = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    return CloseHandle(file) && complete;
}

std::string makeTemporaryFolder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    for (unsigned attempt = 0; !error && attempt < 100; ++attempt) {
        fs::path folder = base / fmt::format("velmor-demo-{}-{}", GetCurrentProcessId(), GetTickCount64() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder.string();
    }
    throw Failure(kFileError, "cannot make a temporary folder");
}

bool outIsTerminal() { return isConsole(STD_OUTPUT_HANDLE); }

bool inputIsTerminal() { return isConsole(STD_INPUT_HANDLE); }

bool simulated() { return upgradeHandleFunction() != nullptr; }

void enterSimulation(char**) {
    if (simulated()) return;
    if (GetModuleHandleA(kLibrary) != nullptr || GetModuleHandleA(kHidapi) != nullptr) {
        throw Failure(kNoSimulator, "the library was loaded before the simulated keyboard could be");
    }
    if (std::getenv(kDemoKeyboards) == nullptr) _putenv_s(kDemoKeyboards, "1");
    // The hidapi.dll the loader takes, beside the tool, may be the simulator
    // itself (an application is tried without a keyboard that way); the
    // real one is let go again.
    if (HMODULE first = LoadLibraryA(kHidapi); first != nullptr) {
        if (simulated()) return;
        FreeLibrary(first);
    }
    const fs::path here = ownDirectory();
    for (const char* place : kSimulatorPlaces) {
        const fs::path candidate = (here / place / kHidapi).lexically_normal();
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;
        // What it loads in turn, the run-time DLLs, is found beside the tool.
        if (LoadLibraryW(candidate.c_str()) == nullptr) {
            throw Failure(kNoSimulator, fmt::format("the simulated keyboard {} did not load: {}", candidate.string(),
                                                    lastErrorText(GetLastError())));
        }
        if (!simulated()) throw Failure(kNoSimulator, fmt::format("{} is not the simulated keyboard", candidate.string()));
        return;
    }
    throw Failure(kNoSimulator, fmt::format("the simulated keyboard's hidapi.dll was not found in {} or {} beside {}",
                                            kSimulatorPlaces[0], kSimulatorPlaces[1], here.string()));
}

PlatformFileHandle simulatedUpgradeHandle(const std::string& node) {
    UpgradeHandleFunction function = upgradeHandleFunction();
    return function == nullptr ? INVALID_HANDLE_VALUE : function(node.c_str());
}

}  // namespace velmor::tool
