// velmor upgrade: checks the image, opens the device node and sends the
// image with the library's firmware upgrade, showing its progress.
#include "upgrade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "commands.h"
#include "simulation.h"
#include "tool.h"
#include "velmorSdk.h"

namespace velmor::tool {

namespace {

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

int openDevice(const std::string& node) {
    std::string file = node.substr(0, node.find('#'));
    int handle = simulated() ? simulatedUpgradeHandle(file) : open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (handle < 0) {
        std::string why = simulated() ? "no simulated keyboard there" : std::strerror(errno);
        throw Failure(kNoKeyboard, fmt::format("cannot open device {}: {}", file, why));
    }
    // Reports written to anything but a device node would overwrite it.
    struct stat info{};
    if (!simulated() && (fstat(handle, &info) != 0 || !S_ISCHR(info.st_mode))) {
        close(handle);
        throw Failure(kNoKeyboard, fmt::format("{} is not a device node", file));
    }
    return handle;
}

// The library calls back with plain numbers, so the display keeps its
// state here for the one upgrade that runs at a time.
struct Progress {
    Clock::time_point start;
    Clock::time_point lastDrawn;
    int lastTenth = -1;
    bool terminal = false;
} progress;

int showProgress(int total, int done) {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - progress.start).count();
    double rate = seconds > 0 ? done / seconds : 0;
    int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    if (progress.terminal) {
        if (done != total && now - progress.lastDrawn < std::chrono::milliseconds(50)) return 0;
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
    std::fflush(out());
    return 0;
}

}  // namespace

void upgradeFirmware(const UpgradeRequest& request) {
    int32_t size = checkedImageSize(request.image);
    int handle = openDevice(request.node);
    progress = Progress{Clock::now(), Clock::time_point{}, -1, outIsTerminal()};
    int32_t result = CVelmorHid_FirmwareUpgrade(handle, request.image.c_str(), size, request.firstPacketMark,
                                                request.finishMode, showProgress);
    close(handle);
    if (result != 0) {
        throw Failure(kUpgradeFailed, fmt::format("upgrade failed with result {}: {}", result, resultInWords(result)));
    }
    say("upgrade finished (result 0): {}\n", resultInWords(result));
}

Command addUpgradeCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("upgrade", "Send a firmware image to a keyboard");
    auto request = std::make_shared<UpgradeRequest>();
    app->add_option("--device", request->node, "The keyboard's device node (/dev/hidrawN) or a listed path")
        ->required();
    app->add_option("IMAGE", request->image, "The firmware image file (at most 524288 bytes)")->required();
    app->add_flag("--first-packet-mark", request->firstPacketMark, "Mark the first packet (0xFF, 0x00 trailer)");
    app->add_option("--finish-mode", request->finishMode, "1 sets the finish byte of the closing report")
        ->capture_default_str();
    return {app, [request] {
                startLibrary(true);
                upgradeFirmware(*request);
            }};
}

}  // namespace velmor::tool
