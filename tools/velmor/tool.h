// Shared pieces of the velmor tool: exit codes, failures, the tool's own
// output stream, and the library's start.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/core.h>

struct cJSON;

namespace velmor::tool {

// Each cause of failure has its own exit status (listed in the main --help).
enum ExitCode : int {
    kOk = 0,
    kUnexpected = 1,
    kUsage = 2,
    kNoKeyboard = 3,
    kNoAnswer = 4,
    kBadImage = 5,
    kUpgradeFailed = 6,
    kFileError = 7,
    kNoSimulator = 8,
    kUpgradeStopped = 9,
};

extern const char kExitCodeHelp[];

// Ends the command: main prints "velmor: <message>" and exits with code.
struct Failure : std::runtime_error {
    Failure(ExitCode code, const std::string& message) : std::runtime_error(message), code(code) {}
    ExitCode code;
};

// Everything the tool prints goes here, to standard output. Once a command
// starts, the library's diagnostic lines, which would go there too, are
// silenced (or sent to standard error with --library-output).
FILE* out();
bool outIsTerminal();
bool inputIsTerminal();
void separateLibraryOutput(bool showOnStandardError);

// Prints to out(). A failed write ends the command (main reports it with
// status 7), unless output failures are tolerated.
void sayText(const std::string& text);
void flushOutput();

template <typename... Args>
void say(fmt::format_string<Args...> format, Args&&... args) {
    sayText(fmt::format(format, std::forward<Args>(args)...));
}

// From here on nothing about the tool's own output may stop the command: a
// write that fails (a closed pipe, a hung-up terminal) only ends the printing,
// and the exit status alone tells the result. A firmware transfer under way
// must not be cut short by its display.
void tolerateOutputFailures();
bool outputFailuresTolerated();

// A line on standard error; one that cannot be written is dropped, so that
// reporting a failure never fails in turn.
void complainText(const std::string& text);

template <typename... Args>
void complain(fmt::format_string<Args...> format, Args&&... args) {
    complainText(fmt::format(format, std::forward<Args>(args)...));
}

// Prints a JSON value for scripts, and deletes it.
void printJson(cJSON* value);

// Runs the three initialisers; a device family that cannot start HID access
// is a failure when the command needs devices.
void startLibrary(bool needDevices);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

}  // namespace velmor::tool
