#include "device/firmware_upgrade.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "device/report.h"
#include "frame/status.h"
#include "platform/files.h"
#include "platform/report_file.h"

namespace velmor::device {

namespace {

constexpr uint8_t kUpgradeReportId = 1;
constexpr uint8_t kFirmwareCommand = 0x0C;
constexpr int32_t kBytesPerPacket = 48;
constexpr size_t kStatusByte = 2;
// A device that stops answering ends the transfer with kAnswerMissing after
// this long instead of holding the caller for ever.
constexpr std::chrono::milliseconds kAnswerTimeout{3000};

// The image, zero beyond what the file supplies; nothing when the path names
// no regular file (a FIFO would otherwise hold the call for ever) or the file
// cannot be read.
std::optional<std::vector<uint8_t>> readImage(const char* path, int32_t size) {
    std::optional<std::string> bytes = platform::readRegularFile(path, static_cast<size_t>(size));
    if (!bytes) return std::nullopt;
    std::vector<uint8_t> image(kMaxImageSize, 0);
    // Relies on readRegularFile giving at most size bytes and on the caller having held size to
    // kMaxImageSize; more would run past the buffer. If the file is shorter than size, the zeros
    // behind it are sent as image data.
    std::copy(bytes->begin(), bytes->end(), image.begin());
    return image;
}

// Gives 1 to 200, so a random trailer never contains the 0xFF or 0x00 of the marked one.
uint8_t trailerValue() { return static_cast<uint8_t>(std::rand() % 200 + 1); }

Report dataReport(const std::vector<uint8_t>& image, int32_t index, int32_t bytes, bool markedTrailer) {
    Report report{};
    report[0] = kUpgradeReportId;
    report[1] = kFirmwareCommand;
    // The packet index goes out high byte first: index 300 is 0x012C and is sent as 0x01, 0x2C.
    report[3] = static_cast<uint8_t>(index >> 8);
    report[4] = static_cast<uint8_t>(index);
    // The length counts the two trailer bytes, so a full packet states 50.
    report[kLengthByte] = static_cast<uint8_t>(bytes + 2);
    const uint8_t* source = image.data() + static_cast<size_t>(index) * kBytesPerPacket;
    // Image bytes are sent inverted, 0x00 as 0xFF. The cast is needed because ~ works on int.
    for (int32_t i = 0; i < bytes; ++i) report[kPayloadOffset + i] = static_cast<uint8_t>(~source[i]);
    // The trailer directly follows the data, so in a short last packet it moves forward.
    size_t trailer = kPayloadOffset + static_cast<size_t>(bytes);
    if (markedTrailer) {
        report[trailer] = 0xFF;
        report[trailer + 1] = 0x00;
    } else {
        report[trailer] = trailerValue();
        report[trailer + 1] = trailerValue();
    }
    return report;
}

Report closingReport(int32_t finishMode) {
    Report report{};
    report[0] = kUpgradeReportId;
    report[1] = kFirmwareCommand;
    report[2] = finishMode == 1 ? 1 : 0;
    // 0xFF 0xFF stands where a data report has its index. The length is that of a full packet,
    // though the payload stays zero.
    report[3] = 0xFF;
    report[4] = 0xFF;
    report[kLengthByte] = kBytesPerPacket + 2;
    return report;
}

}  // namespace

int32_t upgradeFirmware(PlatformFileHandle deviceHandle, const char* imagePath, int32_t imageSize,
                        bool firstPacketMark, int32_t finishMode, FirmwareProgressCallback progress) {
    // Nothing is sent for an image that cannot be read or has no valid size.
    if (!frame::validArguments(imagePath != nullptr && imageSize >= 0 && imageSize <= kMaxImageSize)) return -1;
    std::optional<std::vector<uint8_t>> image = readImage(imagePath, imageSize);
    if (!image) {
        frame::noteFailure(VELMOR_STATUS_NOT_FOUND);
        return -1;
    }

    const int32_t remainder = imageSize % kBytesPerPacket;
    const int32_t packets = imageSize / kBytesPerPacket + (remainder > 0 ? 1 : 0);
    platform::ReportFile device(deviceHandle);
    for (int32_t index = 0; index < packets; ++index) {
        bool last = index == packets - 1;
        int32_t bytes = last && remainder > 0 ? remainder : kBytesPerPacket;
        bool markedTrailer = index == 0 && firstPacketMark && !last;
        Report report = dataReport(*image, index, bytes, markedTrailer);
        if (!device.write(report.data(), report.size())) return kDataWriteFailed;
        if (progress != nullptr) progress(packets, index + 1);
        Report answer{};
        if (device.read(answer.data(), answer.size(), kAnswerTimeout) != platform::ReadResult::Report) {
            return kAnswerMissing;
        }
        if (answer[kStatusByte] == 1) return kRefusedStatus1;
        if (answer[kStatusByte] == 2) return kRefusedStatus2;
    }
    Report closing = closingReport(finishMode);
    return device.write(closing.data(), closing.size()) ? 0 : kClosingWriteFailed;
}

}  // namespace velmor::device
