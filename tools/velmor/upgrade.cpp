// velmor upgrade: checks the image and the node, asks, opens the device node
// and sends the image with the library's firmware upgrade, showing its
// progress. A signal during the transfer only warns; a second one soon after
// stops the tool.
#include "upgrade.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>

#include "commands.h"
#include "keyboards.h"
#include "platform.h"
#include "tool.h"
#include "velmorSdk.h"

namespace velmor::tool {

namespace {

constexpr long kImageBytesPerPacket = 48;
constexpr int kBarWidth = 30;

using Clock = std::chrono::steady_clock;

std::string resultInWords(int32_t result) {
    switch (result) {
        case VELMOR_UPGRADE_DONE: return "every packet was answered and the closing report was sent";
        case VELMOR_UPGRADE_NOT_SENT: return "device access is not enabled";
        case VELMOR_UPGRADE_DATA_WRITE_FAILED: return "writing a data report failed";
        case VELMOR_UPGRADE_ANSWER_MISSING: return "reading the answer to a data report failed";
        case VELMOR_UPGRADE_REFUSED_STATUS_1: return "the keyboard refused a data report (status 1)";
        case VELMOR_UPGRADE_REFUSED_STATUS_2: return "the keyboard refused a data report (status 2)";
        case VELMOR_UPGRADE_CLOSING_WRITE_FAILED: return "writing the closing report failed";
        default: return "unknown result";
    }
}

// Refuses an unusable image before any keyboard is looked for. The upper limit is checked before
// the cast, so the size fits the 32-bit result.
int32_t checkedImageSize(const std::string& image) {
    struct stat info{};
    if (stat(image.c_str(), &info) != 0) {
        throw Failure(kBadImage, fmt::format("cannot read image {}: {}", image, std::strerror(errno)));
    }
    if (!S_ISREG(info.st_mode)) throw Failure(kBadImage, fmt::format("image {} is not a file", image));
    if (access(image.c_str(), R_OK) != 0) {
        throw Failure(kBadImage, fmt::format("cannot read image {}: {}", image, std::strerror(errno)));
    }
    if (info.st_size == 0) throw Failure(kBadImage, fmt::format("image {} is empty", image));
    if (info.st_size > VELMOR_FIRMWARE_IMAGE_MAX_SIZE) {
        throw Failure(kBadImage, fmt::format("image {} has {} bytes; at most {} fit", image,
                                             static_cast<long>(info.st_size), VELMOR_FIRMWARE_IMAGE_MAX_SIZE));
    }
    return static_cast<int32_t>(info.st_size);
}

// The library calls back with plain numbers, so the display keeps its
// state here for the one upgrade that runs at a time.
struct Progress {
    Clock::time_point start;
    Clock::time_point lastDrawn;
    int lastTenth = -1;
    bool terminal = false;
} progress;

void drawProgress(int total, int done) {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - progress.start).count();
    double rate = seconds > 0 ? done / seconds : 0;
    int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    if (progress.terminal) {
        if (done != total && now - progress.lastDrawn < std::chrono::milliseconds(50)) return;
        progress.lastDrawn = now;
        int filled = kBarWidth * percent / 100;
        int left = rate > 0 ? static_cast<int>((total - done) / rate) : 0;
        say("\r[{:#<{}}{:.<{}}] {:3d}%  {}/{} packets  {:.0f} packets/s  {}:{:02d} left ", "", filled, "",
            kBarWidth - filled, percent, done, total, rate, left / 60, left % 60);
        if (done == total) say("\n");
    } else if (percent / 10 != progress.lastTenth) {
        progress.lastTenth = percent / 10;
        say("upgrade: {}% ({}/{} packets)\n", percent, done, total);
    }
    flushOutput();
}

// Runs inside the library's transfer, which no exception may cross.
int showProgress(int total, int done) {
    try {
        drawProgress(total, done);
    } catch (...) {
        // Only the display is lost; the transfer goes on.
    }
    return 0;
}

void describe(const Keyboard& keyboard, const UpgradeRequest& request, int32_t size) {
    say("keyboard        {} ({})\n", keyboard.model ? keyboard.model->likeName : keyboard.device.hidName,
        keyboard.device.hidName);
    say("firmware build  {}\n", keyboard.firmware.buildTime);
    say("path            {}\n", keyboard.path);
    say("image           {} ({} bytes, {} packets)\n", request.image, size,
        (size + kImageBytesPerPacket - 1) / kImageBytesPerPacket);
    flushOutput();
}

// Without --yes the user answers on a terminal; nothing else may say yes.
bool confirmed(const UpgradeRequest& request) {
    if (request.yes) return true;
    if (!inputIsTerminal()) {
        throw Failure(kUsage, "upgrade asks for confirmation on a terminal; without one, give --yes (nothing was sent)");
    }
    fmt::print(stderr, "Upgrade this keyboard? Stopping halfway can leave it unusable. [y/N] ");
    std::string answer;
    std::getline(std::cin, answer);
    // Only y or yes, in any case, agrees. A bare Enter or the end of input leaves the answer empty
    // and means no.
    return strcasecmp(answer.c_str(), "y") == 0 || strcasecmp(answer.c_str(), "yes") == 0;
}

// The device's handle, closed however the upgrade ends.
struct DeviceHandle {
    PlatformFileHandle handle;
    explicit DeviceHandle(const std::string& path) : handle(openUpgradeHandle(nodeOf(path))) {}
    ~DeviceHandle() { closeUpgradeHandle(handle); }
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;
};

}  // namespace

const char kFirstStopWarning[] =
    "\nvelmor: stopping now can leave the keyboard unusable, so the upgrade goes on; a second signal within 5 "
    "seconds stops it anyway\n";
const char kStoppedMessage[] =
    "\nvelmor: upgrade stopped during the transfer; the keyboard may not start until its firmware is upgraded "
    "again\n";

void upgradeFirmware(const UpgradeRequest& request) {
    // A reader that goes away (velmor upgrade ... | head) makes writes fail
    // instead of killing the tool, here and during the transfer.
    surviveClosedOutput();
    int32_t size = checkedImageSize(request.image);
    Keyboard keyboard = findCommandInterface(request.node);
    describe(keyboard, request, size);
    DeviceHandle handle(keyboard.path);
    if (request.dryRun || !confirmed(request)) {
        say(request.dryRun ? "dry run: every check passed; nothing was sent\n" : "not confirmed; nothing was sent\n");
        return;
    }
    tolerateOutputFailures();
    progress = Progress{Clock::now(), Clock::time_point{}, -1, outIsTerminal()};
    int32_t result = 0;
    {
        StopRequestGuard guard;
        result = CVelmorHid_FirmwareUpgrade(handle.handle, request.image.c_str(), size, request.firstPacketMark,
                                            request.finishMode, showProgress);
    }
    if (result != 0) {
        throw Failure(kUpgradeFailed, fmt::format("upgrade failed with result {}: {}", result, resultInWords(result)));
    }
    say("upgrade finished (result 0): {}\n", resultInWords(result));
}

Command addUpgradeCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("upgrade", "Send a firmware image to a keyboard");
    auto request = std::make_shared<UpgradeRequest>();
    app->add_option("--device", request->node, "The keyboard's device node (/dev/hidrawN, not a symbolic link to "
                                               "it) or a path as velmor list shows it")
        ->required();
    app->add_option("IMAGE", request->image, "The firmware image file (at most 524288 bytes)")->required();
    app->add_flag("--first-packet-mark", request->firstPacketMark, "Mark the first packet (0xFF, 0x00 trailer)");
    app->add_option("--finish-mode", request->finishMode, "1 sets the finish byte of the closing report")
        ->capture_default_str()
        ->check(CLI::Range(0, 1));
    app->add_flag("--yes,-y", request->yes, "Do not ask for confirmation (needed without a terminal)");
    app->add_flag("--dry-run", request->dryRun, "Do every check and show the keyboard, but send nothing");
    app->footer("During the transfer a first SIGINT, SIGTERM or SIGHUP (on Windows Ctrl-C or Ctrl-Break) only "
                "warns; a second one within 5 seconds stops the tool (status 9). Nothing about the tool's own output stops the transfer: SIGPIPE is "
                "ignored, a write that fails (a reader that went away, a hung-up terminal) ends the printing, and the "
                "exit status tells the result.");
    return {app, [request] {
                startLibrary(true);
                upgradeFirmware(*request);
            }};
}

}  // namespace velmor::tool
