// The simulated keyboards: the simulator library takes the place of hidapi
// under the unchanged shared library and plugs its demonstration keyboards.
// On Linux it is preloaded into a re-executed copy of the tool; on Windows
// its hidapi.dll is loaded from its own folder before the library is.
#pragma once

#include <string>

#include "velmorSdk.h"

namespace velmor::tool {

// Returns in a process that runs against the simulated keyboards: at once
// when this one already does, otherwise after loading the simulator (on
// Linux by re-executing the tool, and then this call does not return).
void enterSimulation(char** argv);
bool simulated();

// A firmware-upgrade handle for the simulated node, or an invalid handle.
PlatformFileHandle simulatedUpgradeHandle(const std::string& node);

}  // namespace velmor::tool
