#include "tool.h"

#include <cjson/cJSON.h>

#include <memory>

#include "velmorSdk.h"

namespace velmor::tool {

// Keep this text in step with the ExitCode enum in tool.h.
const char kExitCodeHelp[] =
    "Exit status:\n"
    "  0  success\n"
    "  1  unexpected failure\n"
    "  2  bad command line\n"
    "  3  the path or node is not the command interface of a supported keyboard\n"
    "     (nothing was sent)\n"
    "  4  the keyboard did not answer, its node may not be opened, or HID access\n"
    "     could not start\n"
    "  5  the firmware image cannot be used (nothing was sent)\n"
    "  6  the firmware upgrade failed (the message names the result code)\n"
    "  7  an output file could not be written\n"
    "  8  the simulated keyboard could not be loaded\n"
    "  9  the upgrade was stopped by a second signal during the transfer\n";

namespace {

void VELMOR_CALL toStandardError(const char* text, int32_t length, void*) {
    // Writes exactly the given length, so the text need not end in a null character.
    std::fwrite(text, 1, static_cast<size_t>(length), stderr);
}

// Set once output failures are tolerated, and once one has happened.
bool toleratingOutputFailures = false;
bool outputLost = false;

}  // namespace

FILE* out() { return stdout; }

void sayText(const std::string& text) {
    if (outputLost) return;
    if (!toleratingOutputFailures) {
        fmt::print(out(), "{}", text);  // throws std::system_error when the write fails
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), out()) != text.size()) outputLost = true;
}

void flushOutput() {
    if (!outputLost && std::fflush(out()) != 0 && toleratingOutputFailures) outputLost = true;
}

void tolerateOutputFailures() { toleratingOutputFailures = true; }

bool outputFailuresTolerated() { return toleratingOutputFailures; }

void complainText(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stderr) != text.size()) std::clearerr(stderr);
}

void separateLibraryOutput(bool showOnStandardError) {
    if (showOnStandardError) {
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, toStandardError, nullptr);
    } else {
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr);
    }
}

void printJson(cJSON* value) {
    // Takes ownership at once, so the value is deleted even if printing throws.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> owned(value, cJSON_Delete);
    std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(value), cJSON_free);
    say("{}\n", text.get());
}

void startLibrary(bool needDevices) {
    int32_t devices = CVelmorHid_Init();
    CVelmorLight_Init();
    CVelmorXML_Init();
    // Checked last, so all three initialisers have run even when HID access failed.
    if (needDevices && devices != 0) throw Failure(kNoAnswer, "HID access could not be started");
}

}  // namespace velmor::tool
