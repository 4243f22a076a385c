// The device end of a firmware upgrade, over a pair of message channels that
// the library's handle end treats as it treats a device's: a SOCK_SEQPACKET
// socket pair on Linux (one report per read and write, as on a hidraw node,
// and a write after the device is gone fails with EPIPE but raises no
// signal), a message-mode named pipe on Windows whose end is opened as an
// application opens a HID device, without overlapped I/O.
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "simulator/simhid.h"

namespace simhid {

namespace {

#ifdef _WIN32
const ChannelHandle kNoChannel = INVALID_HANDLE_VALUE;

void openPair(ChannelHandle& host, ChannelHandle& device) {
    static std::atomic<unsigned> serial{0};
    std::string name = "\\\\.\\pipe\\velmor-upgrade-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(serial++);
    device = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                              1, kReportSize * 4, kReportSize * 4, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipe failed");
    host = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (host == INVALID_HANDLE_VALUE || !SetNamedPipeHandleState(host, &mode, nullptr, nullptr)) {
        throw std::runtime_error("opening the named pipe failed");
    }
}

// A named pipe cannot be half closed: the host end goes, which ends the
// device's reads.
void hangUp(ChannelHandle& host) {
    CloseHandle(host);
    host = kNoChannel;
}

void closeEnd(ChannelHandle end) {
    if (end != kNoChannel) CloseHandle(end);
}

// The length of one message, 0 when the channel has ended.
size_t receive(ChannelHandle end, Bytes& message) {
    DWORD got = 0;
    if (!ReadFile(end, message.data(), static_cast<DWORD>(message.size()), &got, nullptr)) return 0;
    return got;
}

void send(ChannelHandle end, const Bytes& report) {
    DWORD written;
    WriteFile(end, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
}
#else
const ChannelHandle kNoChannel = -1;

void openPair(ChannelHandle& host, ChannelHandle& device) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("socketpair failed");
    }
    host = ends[0];
    device = ends[1];
}

void hangUp(ChannelHandle& host) { shutdown(host, SHUT_WR); }

void closeEnd(ChannelHandle end) {
    if (end != kNoChannel) close(end);
}

size_t receive(ChannelHandle end, Bytes& message) {
    for (;;) {
        ssize_t got = recv(end, message.data(), message.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
}

void send(ChannelHandle end, const Bytes& report) { ::send(end, report.data(), report.size(), MSG_NOSIGNAL); }
#endif

}  // namespace

UpgradeDevice::UpgradeDevice(Firmware firmware)
    : host_(kNoChannel), device_(kNoChannel), hangUpAtPacket_(firmware.hangUpAtPacket), model_(std::move(firmware)) {
    openPair(host_, device_);
    thread_ = std::thread([this] { serve(); });
}

UpgradeDevice::~UpgradeDevice() {
    finish();
    closeEnd(host_);
    closeEnd(device_);
}

std::vector<Bytes> UpgradeDevice::finish() {
    if (thread_.joinable()) {
        hangUp(host_);
        thread_.join();
    }
    return received_;
}

void UpgradeDevice::serve() {
    for (;;) {
        Bytes report(kReportSize * 2);
        size_t got = receive(device_, report);
        if (got == 0) return;
        report.resize(got);
        received_.push_back(report);
        if ((got > 4 && (report[3] << 8 | report[4]) == hangUpAtPacket_) || model_.hangsUp()) {
            closeEnd(device_);
            device_ = kNoChannel;
            return;
        }
        for (const FirmwareModel::Answer& answer : model_.respond(report.data(), report.size())) {
            std::this_thread::sleep_for(answer.delay);
            send(device_, answer.report);
        }
    }
}

}  // namespace simhid
