#include "simulation.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tool.h"

namespace velmor::tool {

namespace {

// Read by the simulator: plug the demonstration keyboards at start. A value
// already set (by a test, say) is kept.
constexpr char kDemoKeyboards[] = "VELMOR_SIMULATED_KEYBOARDS";
// Set in the re-executed process, which must not try again.
constexpr char kReexecuted[] = "VELMOR_TOOL_SIMULATING";
constexpr char kUpgradeHandle[] = "simhid_upgradeHandle";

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

}  // namespace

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

int simulatedUpgradeHandle(const std::string& node) {
    UpgradeHandleFunction function = upgradeHandleFunction();
    return function == nullptr ? -1 : function(node.c_str());
}

}  // namespace velmor::tool
