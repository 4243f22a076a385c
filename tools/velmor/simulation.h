// The simulated keyboards: the simulator library, preloaded into a re-executed
// copy of the tool, takes the place of hidapi under the unchanged shared
// library and plugs its demonstration keyboards.
#pragma once

#include <string>

namespace velmor::tool {

// Returns in a process that runs against the simulated keyboards: at once
// when this one already does, otherwise after re-executing the tool with the
// simulator preloaded (this call does not return then).
void enterSimulation(char** argv);
bool simulated();

// A firmware-upgrade handle for the simulated node, or -1.
int simulatedUpgradeHandle(const std::string& node);

}  // namespace velmor::tool
