// The durable replacement of a file, the same on every platform: the new text
// goes into a temporary file beside the target, named ".NAME.PID.SERIAL.tmp",
// which is flushed to disk and then moved over the target.
#include <atomic>
#include <climits>

#include "platform/file_system.h"
#include "platform/files.h"

namespace velmor::platform {

namespace fs = file_system;

namespace {

constexpr int kNameAttempts = 100;
// A target's name is cut short enough in its temporaries' names for any file
// name limit.
constexpr std::string::size_type kLongestNamePart = 200;
constexpr char kSuffix[] = ".tmp";

std::string directoryOf(const std::string& path) {
    std::string::size_type separator = path.find_last_of(fs::kSeparators);
    return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

std::string temporaryPrefix(const std::string& target) {
    return "." + target.substr(directoryOf(target).size()).substr(0, kLongestNamePart) + ".";
}

std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    return directoryOf(target) + temporaryPrefix(target) + std::to_string(fs::currentProcess()) + "." +
           std::to_string(serial++) + kSuffix;
}

// The process id in a temporary file's name, or 0 when the name is not one of
// the target's temporary files.
fs::ProcessId temporaryOwner(const std::string& name, const std::string& prefix) {
    const std::string suffix = kSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    fs::ProcessId owner = 0;
    std::string::size_type at = prefix.size();
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        if (owner > (ULONG_MAX - 9) / 10) return 0;
        owner = owner * 10 + static_cast<fs::ProcessId>(name[at] - '0');
    }
    return at > prefix.size() && name[at] == '.' ? owner : 0;
}

// A process killed in the moment between creating its temporary file and the
// move leaves that file behind; the next save removes the ones whose process
// is gone. A file of a process that still runs is never touched.
void removeStaleTemporaries(const std::string& target) {
    const std::string directory = directoryOf(target);
    const std::string prefix = temporaryPrefix(target);
    for (const std::string& name : fs::namesStartingWith(directory, prefix)) {
        fs::ProcessId owner = temporaryOwner(name, prefix);
        if (owner != 0 && owner != fs::currentProcess() && fs::processHasEnded(owner)) {
            fs::removeFile(directory + name);
        }
    }
}

// The name of the complete temporary file, or "" when none could be written.
std::string writeTemporary(const std::string& target, std::string_view contents) {
    const std::optional<unsigned long> kept = fs::keptProperties(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = temporaryName(target);
        fs::Written written = fs::writeNewFile(name, contents, kept);
        if (written == fs::Written::Done) return name;
        if (written == fs::Written::Failed) return "";
    }
    return "";
}

}  // namespace

bool replaceFileDurably(const std::string& path, std::string_view contents) {
    const std::string target = fs::resolveLink(path);
    // A file its owner made read-only stays as it is, as with a save in place;
    // a FIFO or a device is no file to replace.
    if (fs::isReadOnly(target) || fs::holdsOtherThanRegularFile(target)) return false;
    removeStaleTemporaries(target);
    // Taken before the move, which nothing after it may undo by running out
    // of memory.
    const std::string directory = directoryOf(target);
    std::string temporary = writeTemporary(target, contents);
    if (temporary.empty()) return false;
    if (!fs::moveOver(temporary, target)) {
        fs::removeFile(temporary);
        return false;
    }
    // The new text is in place from here on; a directory that cannot be
    // flushed (some file systems refuse) does not make the write a failure.
    fs::flushDirectory(directory);
    return true;
}

}  // namespace velmor::platform
