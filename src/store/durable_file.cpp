#include "store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace velmor::store {
namespace {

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

// A hidden name beside target, short enough for any file name limit.
std::string temporaryName(const std::string& target, unsigned serial) {
    std::string::size_type slash = target.rfind('/');
    std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
    return directoryOf(target) + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(serial) + ".tmp";
}

// Creates a fresh temporary file next to target. The mode is the old file's,
// or for a new file what the umask makes of 0666, as a plain fopen would.
int openTemporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    struct stat old;
    bool replacing = stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, counter++);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (replacing) fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool writeAndSync(int fd, const std::function<bool(std::FILE*)>& write) {
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    static constexpr size_t kBufferSize = 1 << 16;
    std::setvbuf(file, nullptr, _IOFBF, kBufferSize);
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok && std::ferror(file) == 0;
    ok = ok && fsync(fd) == 0;
    return std::fclose(file) == 0 && ok;
}

void syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool replaceFileDurably(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    const std::string target = resolveLink(path);
    // A file its owner made read-only stays as it is, as with a save in place.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
    std::string temporary;
    int fd = openTemporary(target, temporary);
    if (fd < 0) return false;
    if (!writeAndSync(fd, write) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The new text is in place from here on; a directory that cannot be
    // flushed (some file systems refuse) does not make the write a failure.
    syncDirectory(directoryOf(target));
    return true;
}

}  // namespace velmor::store
