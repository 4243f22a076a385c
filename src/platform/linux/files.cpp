// Files on Linux: reading only regular files, and the file-system calls of
// the durable save. A replacing file is written unnamed (O_TMPFILE) where the
// file system allows and named only once complete, so a crash while writing
// leaves nothing behind.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#include "platform/files.h"

namespace velmor::platform {

namespace {

// Owns one file descriptor and closes it when the scope ends, so each early return below releases
// its file. Copying is deleted because two owners would close the same number twice. A negative
// value, as a failed open returns, means nothing is held.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    // Forgets the descriptor before closing it, so the destructor does not close it again after an
    // explicit call. Returns false only when the system reports an error on closing; with nothing
    // held it returns true.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write may take only part of the data: if 4 of 10 bytes go out, the next round starts at byte 4
// with 6 left. Empty contents succeed without a write.
bool writeAll(int fd, std::string_view contents) {
    const char* next = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure too, since retrying without progress could loop forever.
        if (written <= 0) return false;
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// "" is the current directory.
std::string openableDirectory(const std::string& directory) { return directory.empty() ? "." : directory; }

bool flushed(int fd, std::string_view contents, const std::optional<unsigned long>& mode) {
    // The mode given to open is narrowed by the process's umask; fchmod is not, so the kept mode
    // is applied exactly.
    if (mode && fchmod(fd, static_cast<mode_t>(*mode)) != 0) return false;
    return writeAll(fd, contents) && fsync(fd) == 0;
}

// Failed ends the save, while Unavailable sends writeNewFile on to an ordinary named file.
enum class Unnamed { Named, Failed, Unavailable };

// Writes the text into an unnamed file in the directory of `name` and gives
// it that name once it is complete. Unavailable where the file system has no
// unnamed files or the name could not be given.
Unnamed writeUnnamed(const std::string& name, std::string_view contents, const std::optional<unsigned long>& mode) {
    std::string::size_type slash = name.rfind('/');
    // The unnamed file must be on the same file system as its future name, because a hard link
    // cannot cross to another. "a/b/c" gives "a/b/", and "c" gives ".".
    const std::string directory = openableDirectory(slash == std::string::npos ? "" : name.substr(0, slash + 1));
    Descriptor fd(open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) return Unnamed::Unavailable;
    if (!flushed(fd.get(), contents, mode)) return Unnamed::Failed;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    // The /proc entry is a symbolic link to the open file, so it must be followed for the file
    // itself to get the name. If linking fails, closing the descriptor discards the unnamed file.
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? Unnamed::Named
                                                                                          : Unnamed::Unavailable;
}

// The first maxBytes of a regular file; with `whole`, nothing when the file
// is larger than that.
std::optional<std::string> readRegular(const char* path, size_t maxBytes, bool whole) {
    if (path == nullptr) return std::nullopt;
    Descriptor fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (whole && static_cast<uintmax_t>(st.st_size) > maxBytes) return std::nullopt;
    // The whole file as it is now: it may have grown since it was measured.
    // Reading one byte more tells a whole file from a grown one.
    const size_t readable = whole ? maxBytes + 1 : maxBytes;
    std::string text;
    text.reserve(std::min(readable, static_cast<size_t>(st.st_size)));
    char chunk[1 << 16];
    while (text.size() < readable) {
        ssize_t n = read(fd.get(), chunk, std::min(sizeof chunk, readable - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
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

const char kSeparators[] = "/";

std::string resolveLink(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    // A dangling link cannot be resolved and yields path unchanged.
    return realpath(path.c_str(), target) != nullptr ? std::string(target) : path;
}

// Existence is tested first so that a missing file does not count as read-only.
bool isReadOnly(const std::string& path) { return access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0; }

bool holdsOtherThanRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

ProcessId currentProcess() { return static_cast<ProcessId>(getpid()); }

bool processHasEnded(ProcessId process) {
    // Signal 0 only checks for the process. The range test keeps the cast from producing a
    // negative number, which kill would take as a process group. Only ESRCH proves the end; a
    // refusal for lack of permission means it still exists.
    return process <= INT_MAX && kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

std::vector<std::string> namesStartingWith(const std::string& directory, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* listing = opendir(openableDirectory(directory).c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = readdir(listing)) {
        // compare clamps to the name's length, so a name shorter than prefix simply does not
        // match.
        if (std::string_view(entry->d_name).compare(0, prefix.size(), prefix) == 0) names.push_back(entry->d_name);
    }
    closedir(listing);
    return names;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

std::optional<unsigned long> keptProperties(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky:
    // 0100644 becomes 0644.
    return static_cast<unsigned long>(st.st_mode & 07777);
}

Written writeNewFile(const std::string& name, std::string_view contents, const std::optional<unsigned long>& kept) {
    Unnamed unnamed = writeUnnamed(name, contents, kept);
    // A taken name also makes the link fail and arrives here as Unavailable; the exclusive open
    // below then tells NameTaken apart from other errors.
    if (unnamed != Unnamed::Unavailable) return unnamed == Unnamed::Named ? Written::Done : Written::Failed;
    Descriptor fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) return errno == EEXIST ? Written::NameTaken : Written::Failed;
    bool ok = flushed(fd.get(), contents, kept);
    // close comes first so that it runs even after a failed write, and its own error also fails
    // the save.
    if (fd.close() && ok) return Written::Done;
    unlink(name.c_str());
    return Written::Failed;
}

bool moveOver(const std::string& from, const std::string& target) {
    return std::rename(from.c_str(), target.c_str()) == 0;
}

void flushDirectory(const std::string& directory) {
    // No copy of the name: this runs after the rename, when nothing may fail.
    Descriptor fd(open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace file_system

}  // namespace velmor::platform
