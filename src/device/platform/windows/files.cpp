// Files named by the caller: reading only regular files, and replacing a file
// atomically and durably. The replacing text goes into a temporary file
// beside the target, is flushed with FlushFileBuffers and moved over the
// target with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which also
// makes the rename durable (Windows has no directory to flush). Files are
// written byte for byte: the store's text keeps its LF line ends, so a file
// is the same on Windows as on Linux.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "device/platform/platform.h"

namespace velmor::device::platform {

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
    }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a replaced file keeps of its attributes.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool writeAll(HANDLE file, std::string_view contents) {
    const char* next = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        DWORD written = 0;
        DWORD part = static_cast<DWORD>(std::min<size_t>(left, 1 << 20));
        if (!WriteFile(file, next, part, &written, nullptr) || written == 0) return false;
        next += written;
        left -= written;
    }
    return true;
}

// A symbolic link keeps pointing at the file it names, which is replaced.
std::string resolveLink(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    Handle file(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    char target[MAX_PATH + 8];
    DWORD length = file.valid() ? GetFinalPathNameByHandleA(file.get(), target, sizeof target, 0) : 0;
    return length > 0 && length < sizeof target ? std::string(target, length) : path;
}

std::string::size_type lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string directoryOf(const std::string& path) {
    std::string::size_type separator = lastSeparator(path);
    return separator == std::string::npos ? "." : path.substr(0, separator + 1);
}

// Temporary files of a target are named ".NAME.PID.SERIAL.tmp" beside it, with
// NAME cut short enough for any file name limit.
std::string temporaryPrefix(const std::string& target) {
    std::string::size_type separator = lastSeparator(target);
    return "." + target.substr(separator == std::string::npos ? 0 : separator + 1).substr(0, 200) + ".";
}

std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    std::string directory = directoryOf(target);
    return (directory == "." ? "" : directory) + temporaryPrefix(target) + std::to_string(GetCurrentProcessId()) +
           "." + std::to_string(serial++) + ".tmp";
}

// The process id in a temporary file's name, or 0 when the name is not one of
// target's temporary files.
DWORD temporaryOwner(const std::string& name, const std::string& prefix) {
    static const std::string kSuffix = ".tmp";
    if (name.size() <= prefix.size() + kSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return 0;
    }
    char* end = nullptr;
    unsigned long pid = std::strtoul(name.c_str() + prefix.size(), &end, 10);
    return *end == '.' ? static_cast<DWORD>(pid) : 0;
}

// An ended process may stay openable while others hold handles to it; its
// exit code tells. (One that ended with the code STILL_ACTIVE looks alive,
// which only keeps its file.)
bool processIsGone(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = STILL_ACTIVE;
    bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

// A process killed between creating its temporary file and the move leaves
// that file behind; the next save removes the ones whose process is gone. A
// file of a process that still runs is never touched.
void removeStaleTemporaries(const std::string& target) {
    const std::string directory = directoryOf(target) == "." ? "" : directoryOf(target);
    const std::string prefix = temporaryPrefix(target);
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA((directory + prefix + "*.tmp").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        DWORD owner = temporaryOwner(entry.cFileName, prefix);
        if (owner != 0 && owner != GetCurrentProcessId() && processIsGone(owner)) {
            DeleteFileA((directory + entry.cFileName).c_str());
        }
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
}

std::string writeTemporary(const std::string& target, std::string_view contents, DWORD attributes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(target);
        Handle file(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        if (!file.valid()) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return "";
        }
        bool ok = writeAll(file.get(), contents) && FlushFileBuffers(file.get());
        if (file.close() && ok) return name;
        DeleteFileA(name.c_str());
        return "";
    }
    return "";
}

}  // namespace

std::optional<std::string> readRegularFile(const char* path, size_t maxBytes) {
    if (path == nullptr) return std::nullopt;
    // A directory does not open without backup semantics; a pipe, a console
    // or another device opens without blocking and is refused by its type.
    Handle file(CreateFileA(path, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size)) {
        return std::nullopt;
    }
    // The whole file as it is now: it may have grown since it was measured.
    std::string text;
    text.reserve(std::min(maxBytes, static_cast<size_t>(size.QuadPart)));
    char chunk[1 << 16];
    while (text.size() < maxBytes) {
        DWORD got = 0;
        DWORD want = static_cast<DWORD>(std::min(sizeof chunk, maxBytes - text.size()));
        if (!ReadFile(file.get(), chunk, want, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        text.append(chunk, got);
    }
    return text;
}

bool replaceFileDurably(const std::string& path, std::string_view contents) {
    const std::string target = resolveLink(path);
    DWORD old = GetFileAttributesA(target.c_str());
    // A file its owner made read-only stays as it is, as with a save in place.
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) return false;
    removeStaleTemporaries(target);
    DWORD attributes = old == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : (old & kKeptAttributes);
    std::string temporary = writeTemporary(target, contents, attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL);
    if (temporary.empty()) return false;
    if (!MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace velmor::device::platform
