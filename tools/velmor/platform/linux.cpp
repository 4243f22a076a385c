// Linux: hidraw nodes described by sysfs, a descriptor of the node for the
// upgrade, stop signals, and the simulated keyboards preloaded into a
// re-executed copy of the tool.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "node_identity.h"
#include "platform.h"
#include "simulation.h"

namespace velmor::tool {

namespace {

// Read by the simulator: plug the demonstration keyboards at start. A value
// already set (by a test, say) is kept.
constexpr char kDemoKeyboards[] = "VELMOR_SIMULATED_KEYBOARDS";
// Set in the re-executed process, which must not try again.
constexpr char kReexecuted[] = "VELMOR_TOOL_SIMULATING";
constexpr char kUpgradeHandle[] = "simhid_upgradeHandle";
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

using UpgradeHandleFunction = int (*)(const char*);

UpgradeHandleFunction upgradeHandleFunction() {
    return reinterpret_cast<UpgradeHandleFunction>(dlsym(RTLD_DEFAULT, kUpgradeHandle));
}

std::string ownDirectory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string self(path, static_cast<size_t>(length));
    return self.substr(0, self.rfind('/'));
}

// The simulator sits at a fixed place relative to the tool, one in the
// build tree and one in the install tree.
std::string findSimulator() {
    const std::string here = ownDirectory();
    for (const char* relative : {VELMOR_SIMULATOR_FROM_BUILD, VELMOR_SIMULATOR_FROM_INSTALL}) {
        std::string candidate = here + "/" + relative;
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    }
    throw Failure(kNoSimulator, "the simulated keyboard library was not found beside " + here);
}

// A sanitizer runtime must stay the first library of the process, so a
// sanitized build preloads its own runtime ahead of the simulator.
std::string sanitizerRuntime() {
    void* init = dlsym(RTLD_DEFAULT, "__asan_init");
    Dl_info info;
    if (init == nullptr || dladdr(init, &info) == 0 || info.dli_fname == nullptr) return "";
    return std::string(info.dli_fname) + ":";
}

// Only async-signal-safe calls here: the second signal within a few seconds
// of the first ends the process at once. The signals may land on any thread
// (the library's or the simulator's), so the first one is claimed atomically.
std::atomic<time_t> firstSignalSecond{0};
static_assert(std::atomic<time_t>::is_always_lock_free);
struct sigaction earlierActions[std::size(kStopSignals)]{};

void writeError(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void onStopSignal(int) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const time_t second = now.tv_sec + 1;  // never 0
    time_t first = 0;
    if (!firstSignalSecond.compare_exchange_strong(first, second) && second - first <= kSecondStopSeconds) {
        writeError(kStoppedMessage);
        _exit(kUpgradeStopped);
    }
    firstSignalSecond = second;
    writeError(kFirstStopWarning);
}

}  // namespace

std::string nodeOf(const std::string& path) { return path.substr(0, path.find('#')); }

std::optional<NodeIdentity> systemIdentity(const std::string& node) {
    // Simulated nodes have no sysfs entry, unless VELMOR_SYSFS_ROOT gives a
    // tree for them; a real node must also be the device sysfs names.
    if (simulated() && !sysfsRootOverridden()) return std::nullopt;
    return readNodeIdentity(node, !simulated());
}

Failure identityRefusal(const std::string& message) { return sysfsRefusal(message); }

// Simulated nodes are not files; a real one may lack the udev rules.
bool mayOpen(const std::string& node) {
    return simulated() || access(node.c_str(), R_OK | W_OK) == 0 || errno != EACCES;
}

Failure noPermission(const std::string& node) {
    return Failure(kNoAnswer, fmt::format("no permission to open {}: install the udev rules {} (the library's package "
                                          "puts them in /usr/lib/udev/rules.d; else copy them to /etc/udev/rules.d), "
                                          "then run 'sudo udevadm control --reload-rules && sudo udevadm trigger' "
                                          "and plug the keyboard in again",
                                          node, VELMOR_UDEV_RULES_NAME));
}

PlatformFileHandle openUpgradeHandle(const std::string& node) {
    int handle = simulated() ? simulatedUpgradeHandle(node) : openHidrawNode(node);
    if (handle >= 0) return handle;
    if (simulated()) {
        throw Failure(kNoKeyboard, fmt::format("cannot open device {}: no simulated keyboard there", node));
    }
    if (errno == EACCES) throw noPermission(node);
    if (errno == ELOOP) throw Failure(kNoKeyboard, fmt::format("{} is a symbolic link, not the device node", node));
    throw Failure(kNoKeyboard, fmt::format("cannot open device {}: {}", node, std::strerror(errno)));
}

void closeUpgradeHandle(PlatformFileHandle handle) { close(handle); }

void surviveClosedOutput() { signal(SIGPIPE, SIG_IGN); }

StopRequestGuard::StopRequestGuard() {
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    firstSignalSecond = 0;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &earlierActions[i]);
}

StopRequestGuard::~StopRequestGuard() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &earlierActions[i], nullptr);
}

// A file that is replaced keeps its permissions; a new one gets the usual
// ones (mkstemp makes it private).
int createReplacement(char* nameTemplate, const std::string& replaced) {
    int handle = mkstemp(nameTemplate);
    if (handle < 0) return -1;
    struct stat existing{};
    mode_t permissions = 0;
    if (stat(replaced.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        permissions = existing.st_mode & 0777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        permissions = 0666 & ~mask;
    }
    fchmod(handle, permissions);
    return handle;
}

bool replaceFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool writeNewFile(const std::string& path, const std::string& bytes) {
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0) return false;
    bool written = write(handle, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(handle) == 0 && written;
}

std::string makeTemporaryFolder() {
    char name[] = "/tmp/velmor-demo-XXXXXX";
    if (mkdtemp(name) == nullptr) throw Failure(kFileError, "cannot make a temporary folder");
    return name;
}

bool outIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool inputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool simulated() { return upgradeHandleFunction() != nullptr; }

void enterSimulation(char** argv) {
    if (simulated()) return;
    if (std::getenv(kReexecuted) != nullptr) {
        throw Failure(kNoSimulator, "the simulated keyboard library did not load");
    }
    std::string preload = sanitizerRuntime() + findSimulator();
    if (const char* earlier = std::getenv("LD_PRELOAD"); earlier != nullptr && *earlier != '\0') {
        preload += std::string(":") + earlier;
    }
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv(kDemoKeyboards, "1", 0);
    setenv(kReexecuted, "1", 1);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    throw Failure(kNoSimulator, "cannot re-execute the tool with the simulated keyboard");
}

PlatformFileHandle simulatedUpgradeHandle(const std::string& node) {
    UpgradeHandleFunction function = upgradeHandleFunction();
    return function == nullptr ? -1 : function(node.c_str());
}

}  // namespace velmor::tool
