// Files named by the caller: reading only regular files, and replacing a file
// atomically and durably.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "device/platform/platform.h"

namespace velmor::device::platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view contents) {
    const char* next = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

std::string resolveLink(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    return realpath(path.c_str(), target) != nullptr ? std::string(target) : path;
}

std::string directoryOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temporary files of a target are named ".NAME.PID.SERIAL.tmp" beside it, with
// NAME cut short enough for any file name limit.
std::string temporaryPrefix(const std::string& target) {
    std::string::size_type slash = target.rfind('/');
    return "." + target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200) + ".";
}

std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    return directoryOf(target) + "/" + temporaryPrefix(target) + std::to_string(getpid()) + "." +
           std::to_string(serial++) + ".tmp";
}

// The process id in a temporary file's name, or 0 when the name is not one of
// target's temporary files.
pid_t temporaryOwner(const std::string& name, const std::string& prefix) {
    static const std::string kSuffix = ".tmp";
    if (name.size() <= prefix.size() + kSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return 0;
    }
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    return *end == '.' && pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// A process killed in the moment between naming its temporary file and the
// rename leaves that file behind; the next save removes the ones whose process
// is gone. A file of a process that still runs is never touched.
void removeStaleTemporaries(const std::string& target) {
    const std::string directory = directoryOf(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        pid_t owner = temporaryOwner(entry->d_name, prefix);
        if (owner != 0 && owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(listing), entry->d_name, 0);
        }
    }
    closedir(listing);
}

bool flushed(int fd, std::string_view contents, const struct stat* old) {
    if (old != nullptr && fchmod(fd, old->st_mode & 07777) != 0) return false;
    return writeAll(fd, contents) && fsync(fd) == 0;
}

// Writes the new text into an unnamed file in target's directory and names it
// only once it is complete, so a crash while writing leaves nothing behind.
// Returns the temporary name, or "" where the file system has no unnamed files
// (or the name could not be given).
std::string writeUnnamed(const std::string& target, std::string_view contents, const struct stat* old,
                         bool& failed) {
    Descriptor fd(open(directoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) return "";
    if (!flushed(fd.get(), contents, old)) {
        failed = true;
        return "";
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    std::string name = temporaryName(target);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return "";
    return name;
}

std::string writeNamed(const std::string& target, std::string_view contents, const struct stat* old) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(target);
        Descriptor fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            return "";
        }
        bool ok = flushed(fd.get(), contents, old);
        if (fd.close() && ok) return name;
        unlink(name.c_str());
        return "";
    }
    return "";
}

void syncDirectory(const std::string& directory) {
    Descriptor fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace

std::optional<std::string> readRegularFile(const char* path, size_t maxBytes) {
    if (path == nullptr) return std::nullopt;
    Descriptor fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The whole file as it is now: it may have grown since it was measured.
    std::string text;
    text.reserve(std::min(maxBytes, static_cast<size_t>(st.st_size)));
    char chunk[1 << 16];
    while (text.size() < maxBytes) {
        ssize_t n = read(fd.get(), chunk, std::min(sizeof chunk, maxBytes - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

bool replaceFileDurably(const std::string& path, std::string_view contents) {
    const std::string target = resolveLink(path);
    // A file its owner made read-only stays as it is, as with a save in place.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
    removeStaleTemporaries(target);
    struct stat oldStat;
    const struct stat* old = stat(target.c_str(), &oldStat) == 0 ? &oldStat : nullptr;
    bool failed = false;
    std::string temporary = writeUnnamed(target, contents, old, failed);
    if (temporary.empty() && !failed) temporary = writeNamed(target, contents, old);
    if (temporary.empty()) return false;
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The new text is in place from here on; a directory that cannot be
    // flushed (some file systems refuse) does not make the write a failure.
    syncDirectory(directoryOf(target));
    return true;
}

}  // namespace velmor::device::platform
