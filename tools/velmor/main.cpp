// velmor: the command-line client of libvelmorSdk.so (velmorSdk.dll). It is written against
// the public header alone, as an application would be.
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "commands.h"
#include "simulation.h"
#include "tool.h"
#include "velmorSdk.h"

using namespace velmor::tool;

int main(int argc, char** argv) {
    CLI::App app{"velmor: keyboards, firmware upgrades and lighting previews with velmorSdk"};
    app.require_subcommand(1);
    // The options of velmor itself may also follow the subcommand.
    app.fallthrough();
    bool simulate = false;
    bool libraryOutput = false;
    // Asked of the library only when wanted: on Windows nothing may load the
    // library before --simulate has had its say.
    app.set_version_flag(
        "--version",
        [] {
            char libraryVersion[17];
            CVelmorSDK_VersionStr(libraryVersion);
            return fmt::format("velmor {} with velmorSdk {}", VELMOR_TOOL_VERSION, libraryVersion);
        },
        "Show the versions of the tool and of the library");
    app.add_flag("--simulate", simulate,
                 "Work with the simulated keyboards instead of attached ones (on Windows the simulator's hidapi.dll "
                 "from simulated-keyboard\\ or ..\\dist-simulated-keyboard\\ beside the tool)");
    app.add_flag("--library-output", libraryOutput, "Show the library's diagnostic lines on standard error");
    std::vector<Command> commands{addListCommand(app),   addInfoCommand(app),    addUpgradeCommand(app),
                                  addPreviewCommand(app), addModelsCommand(app), addDemoCommand(app)};
    // Set after the subcommands, which would take it over: the exit table
    // stands once, in the main help.
    app.footer(kExitCodeHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);  // --help
        std::vector<std::string> unknown = app.remaining();
        std::string message = unknown.empty() ? error.what() : "unknown command or argument " + unknown.front();
        complain("velmor: {} (velmor --help shows the usage)\n", message);
        return kUsage;
    }
    try {
        for (const Command& command : commands) {
            if (!command.app->parsed()) continue;
            if (simulate || command.needsSimulation) enterSimulation(argv);
            separateLibraryOutput(libraryOutput);
            command.run();
        }
    } catch (const Failure& failure) {
        std::fflush(out());
        complain("velmor: {}\n", failure.what());
        return failure.code;
    } catch (const std::system_error& error) {  // fmt's failed writes to the output
        complain("velmor: cannot write the output: {}\n", error.what());
        return kFileError;
    } catch (const std::exception& error) {
        std::fflush(out());
        complain("velmor: {}\n", error.what());
        return kUnexpected;
    }
    // Output that did not reach its file (a full disk, a closed pipe) is a
    // write failure like any other, except after a firmware transfer, whose
    // result the status tells.
    if (outputFailuresTolerated()) return kOk;
    if (std::fflush(out()) != 0 || std::ferror(out()) != 0) {
        complain("velmor: cannot write the output: {}\n", std::strerror(errno));
        return kFileError;
    }
    return kOk;
}
