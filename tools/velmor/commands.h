// The tool's subcommands. Each add… function declares one on the command
// line; its run function does the work once the whole line is parsed.
#pragma once

#include <functional>

#include <CLI/CLI.hpp>

namespace velmor::tool {

struct Command {
    CLI::App* app;
    std::function<void()> run;
    bool needsSimulation = false;  // whatever --simulate says
};

Command addListCommand(CLI::App& parent);
Command addInfoCommand(CLI::App& parent);
Command addUpgradeCommand(CLI::App& parent);
Command addPreviewCommand(CLI::App& parent);
Command addModelsCommand(CLI::App& parent);
Command addDemoCommand(CLI::App& parent);

}  // namespace velmor::tool
