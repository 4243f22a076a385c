#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "simulator/simhid.h"

namespace simhid {

UpgradeDevice::UpgradeDevice(Firmware firmware) : model_(std::move(firmware)) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("socketpair failed");
    }
    host_ = ends[0];
    device_ = ends[1];
    thread_ = std::thread([this] { serve(); });
}

UpgradeDevice::~UpgradeDevice() {
    finish();
    close(host_);
    close(device_);
}

std::vector<Bytes> UpgradeDevice::finish() {
    if (thread_.joinable()) {
        shutdown(host_, SHUT_WR);
        thread_.join();
    }
    return received_;
}

void UpgradeDevice::serve() {
    for (;;) {
        Bytes report(kReportSize * 2);
        ssize_t got = recv(device_, report.data(), report.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        report.resize(static_cast<size_t>(got));
        received_.push_back(report);
        if (model_.hangsUp()) {
            shutdown(device_, SHUT_RDWR);
            return;
        }
        for (const FirmwareModel::Answer& answer : model_.respond(report.data(), report.size())) {
            std::this_thread::sleep_for(answer.delay);
            send(device_, answer.report.data(), answer.report.size(), MSG_NOSIGNAL);
        }
    }
}

}  // namespace simhid
