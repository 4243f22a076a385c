// What differs between Linux and Windows in the tests, in one place.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "velmorSdk.h"

namespace testplatform {

// A new, empty directory in the system's folder for temporary files.
inline std::string makeTempDirectory(const std::string& prefix) {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path candidate = base / (prefix + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) return candidate.generic_string();
    }
}

inline void removeTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Makes the rest of the process an ordinary user's, for whom a read-only file
// is read-only: on Linux root drops to nobody for good; Windows has nothing
// to drop. False when that failed.
inline bool runAsOrdinaryUser() {
#ifdef _WIN32
    return true;
#else
    constexpr uid_t kNobody = 65534;
    return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
#endif
}

// Whether the process's hid_* functions are the simulator's: on Linux those
// of libsimhid, linked ahead of the library; on Windows those of the
// hidapi.dll beside the program. `file` receives the serving module's file.
inline bool hidCallsReachTheSimulator(std::string& file) {
#ifdef _WIN32
    char served[MAX_PATH] = "";
    char program[MAX_PATH] = "";
    HMODULE hidapi = GetModuleHandleA("hidapi.dll");
    if (hidapi == nullptr || GetModuleFileNameA(hidapi, served, sizeof served) == 0) return false;
    GetModuleFileNameA(nullptr, program, sizeof program);
    file = served;
    std::filesystem::path beside = std::filesystem::path(program).parent_path() / "hidapi.dll";
    return std::filesystem::equivalent(beside, std::filesystem::path(file));
#else
    Dl_info where{};
    if (dladdr(dlsym(RTLD_DEFAULT, "hid_write"), &where) == 0 || where.dli_fname == nullptr) return false;
    file = where.dli_fname;
    return file.find("libsimhid") != std::string::npos;
#endif
}

#ifdef _WIN32
const PlatformFileHandle kInvalidHandle = INVALID_HANDLE_VALUE;
constexpr char kNullDevice[] = "NUL";
#else
const PlatformFileHandle kInvalidHandle = -1;
constexpr char kNullDevice[] = "/dev/null";
#endif

// A handle that reads but refuses every write.
inline PlatformFileHandle openReadOnlyHandle() {
#ifdef _WIN32
    return CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
#else
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
#endif
}

inline void closeHandle(PlatformFileHandle handle) {
#ifdef _WIN32
    CloseHandle(handle);
#else
    close(handle);
#endif
}

// An IPv4 stream socket of the test's own (on Windows with a Winsock start
// of its own, which closeSocket ends).
inline PlatformSocket openSocket() {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    return ::socket(AF_INET, SOCK_STREAM, 0);
}

inline void closeSocket(PlatformSocket socket) {
#ifdef _WIN32
    closesocket(socket);
    WSACleanup();
#else
    close(socket);
#endif
}

// Windows waits report an error left on the thread before them (GetLastError).
inline void clearLastError() {
#ifdef _WIN32
    SetLastError(0);
#endif
}

// Whether a socket (or on Linux any descriptor) is still open.
inline bool isOpen(PlatformSocket socket) {
#ifdef _WIN32
    int type = 0;
    int length = sizeof type;
    return getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) == 0;
#else
    return fcntl(socket, F_GETFD) != -1;
#endif
}

// Two pages of memory whose second cannot be read: a read past the end of
// the first stops the test. `page` receives the page size.
inline char* mapGuardedPages(std::size_t& page) {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page = info.dwPageSize;
    auto* memory = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD previous;
    VirtualProtect(memory + page, page, PAGE_NOACCESS, &previous);
#else
    page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* memory = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(memory + page, page, PROT_NONE);
#endif
    return memory;
}

inline void unmapGuardedPages(char* memory, std::size_t page) {
#ifdef _WIN32
    (void)page;
    VirtualFree(memory, 0, MEM_RELEASE);
#else
    munmap(memory, 2 * page);
#endif
}

#ifndef _WIN32
// Runs body in a child process with SIGPIPE at its default disposition and
// unblocked, as an application that never thought of it has it. Returns the
// child's exit status, or 128 plus the signal that ended it, as a shell does.
inline int statusInChildWithDefaultSigpipe(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
#endif

}  // namespace testplatform
