// Files on Windows: reading only regular files, and the file-system calls of
// the durable save. The replacing file is flushed with FlushFileBuffers and
// moved over the target with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH, which also makes the rename durable (Windows has no
// directory to flush). Files are written byte for byte: the store's text
// keeps its LF line ends, so a file is the same on Windows as on Linux.
#include <windows.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/files.h"

namespace velmor::platform {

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

// The first maxBytes of a regular file; with `whole`, nothing when the file
// is larger than that.
std::optional<std::string> readRegular(const char* path, size_t maxBytes, bool whole) {
    if (path == nullptr) return std::nullopt;
    // A directory does not open without backup semantics; a pipe, a console
    // or another device opens without blocking and is refused by its type.
    Handle file(CreateFileA(path, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size)) {
        return std::nullopt;
    }
    if (whole && static_cast<unsigned long long>(size.QuadPart) > maxBytes) return std::nullopt;
    // The whole file as it is now: it may have grown since it was measured.
    // Reading one byte more tells a whole file from a grown one.
    const size_t readable = whole ? maxBytes + 1 : maxBytes;
    std::string text;
    text.reserve(static_cast<size_t>(std::min<unsigned long long>(readable, size.QuadPart)));
    char chunk[1 << 16];
    while (text.size() < readable) {
        DWORD got = 0;
        DWORD want = static_cast<DWORD>(std::min(sizeof chunk, readable - text.size()));
        if (!ReadFile(file.get(), chunk, want, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        text.append(chunk, got);
    }
    if (whole && text.size() > maxBytes) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> readRegularFile(const char* path, size_t maxBytes) {
    return readRegular(path, maxBytes, false);
}

std::optional<std::string> readWholeRegularFile(const char* path, size_t maxBytes) {
    return readRegular(path, maxBytes, true);
}

namespace file_system {

const char kSeparators[] = "/\\";

std::string resolveLink(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    Handle file(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    char target[MAX_PATH + 8];
    DWORD length = file.valid() ? GetFinalPathNameByHandleA(file.get(), target, sizeof target, 0) : 0;
    return length > 0 && length < sizeof target ? std::string(target, length) : path;
}

bool isReadOnly(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Named pipes and the other devices live outside the file system, where a
// move cannot replace them.
bool holdsOtherThanRegularFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

ProcessId currentProcess() { return GetCurrentProcessId(); }

// An ended process may stay openable while others hold handles to it; its
// exit code tells. (One that ended with the code STILL_ACTIVE looks alive,
// which only keeps its file.)
bool processHasEnded(ProcessId process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = STILL_ACTIVE;
    bool ended = GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
    CloseHandle(handle);
    return ended;
}

std::vector<std::string> namesStartingWith(const std::string& directory, const std::string& prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA((directory + prefix + "*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do {
        // The pattern also matches short (8.3) names.
        if (std::string_view(entry.cFileName).compare(0, prefix.size(), prefix) == 0) names.push_back(entry.cFileName);
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
    return names;
}

void removeFile(const std::string& path) { DeleteFileA(path.c_str()); }

std::optional<unsigned long> keptProperties(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes & kKeptAttributes;
}

Written writeNewFile(const std::string& name, std::string_view contents, const std::optional<unsigned long>& kept) {
    const DWORD attributes = kept && *kept != 0 ? static_cast<DWORD>(*kept) : FILE_ATTRIBUTE_NORMAL;
    Handle file(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    if (!file.valid()) return GetLastError() == ERROR_FILE_EXISTS ? Written::NameTaken : Written::Failed;
    bool ok = writeAll(file.get(), contents) && FlushFileBuffers(file.get());
    if (file.close() && ok) return Written::Done;
    DeleteFileA(name.c_str());
    return Written::Failed;
}

bool moveOver(const std::string& from, const std::string& target) {
    return MoveFileExA(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// MoveFileEx with MOVEFILE_WRITE_THROUGH made the new name durable already.
void flushDirectory(const std::string&) {}

}  // namespace file_system

}  // namespace velmor::platform
