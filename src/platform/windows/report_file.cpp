// A report handle is a HANDLE of the HID device opened by the application
// without overlapped I/O. WriteFile sends one report and ReadFile returns
// one. A synchronous ReadFile cannot be given a time-out, so the answer wait
// reads on a thread of its own that is cancelled when the time is up (a read
// that cannot be cancelled is handed to the next read of the handle).
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/report_file.h"

namespace velmor::platform {

namespace {

constexpr int kCancelAttempts = 100;

// One read on a thread of its own. The caller and the thread share it, so a
// read that cannot be cancelled may outlive the call that gave up on it.
struct PendingRead {
    HANDLE handle;
    std::vector<uint8_t> bytes;
    HANDLE thread = nullptr;
    DWORD got = 0;
    bool ok = false;
};

DWORD WINAPI readOnce(void* context) {
    std::unique_ptr<std::shared_ptr<PendingRead>> shared(static_cast<std::shared_ptr<PendingRead>*>(context));
    PendingRead& read = **shared;
    read.ok = ReadFile(read.handle, read.bytes.data(), static_cast<DWORD>(read.bytes.size()), &read.got, nullptr) != 0;
    return 0;
}

std::shared_ptr<PendingRead> startRead(HANDLE device, DWORD size) {
    auto read = std::make_shared<PendingRead>(PendingRead{device, std::vector<uint8_t>(size)});
    auto* context = new std::shared_ptr<PendingRead>(read);
    read->thread = CreateThread(nullptr, 0, readOnce, context, 0, nullptr);
    if (read->thread != nullptr) return read;
    delete context;
    return nullptr;
}

// Reads that were given up on and could not be cancelled, by handle: the next
// read of the handle takes over the one still under way, so that no report
// goes to a reader nobody waits for. Only the application's calls touch it,
// one at a time.
std::map<HANDLE, std::shared_ptr<PendingRead>>& unfinishedReads() {
    static auto* reads = new std::map<HANDLE, std::shared_ptr<PendingRead>>;
    return *reads;
}

ReadResult readDevice(HANDLE device, uint8_t* buffer, DWORD size, std::chrono::milliseconds timeout) {
    std::shared_ptr<PendingRead> read;
    auto unfinished = unfinishedReads().find(device);
    if (unfinished != unfinishedReads().end()) {
        read = std::move(unfinished->second);
        unfinishedReads().erase(unfinished);
    } else {
        read = startRead(device, size);
    }
    if (!read) return ReadResult::Failed;
    const bool answered = WaitForSingleObject(read->thread, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
    // A device read stops when cancelled; the reader may not have entered
    // ReadFile yet, so cancelling is repeated for a while.
    bool finished = answered;
    for (int attempt = 0; !finished && attempt < kCancelAttempts; ++attempt) {
        CancelSynchronousIo(read->thread);
        finished = WaitForSingleObject(read->thread, 1) == WAIT_OBJECT_0;
    }
    if (!finished) {
        unfinishedReads()[device] = read;
        return ReadResult::TimedOut;
    }
    CloseHandle(read->thread);
    // A report that came while the read was being cancelled is taken.
    if (!read->ok || read->got == 0) return answered ? ReadResult::Failed : ReadResult::TimedOut;
    size_t got = std::min<size_t>(read->got, size);
    std::copy_n(read->bytes.begin(), got, buffer);
    return ReadResult::Report;
}

}  // namespace

ReportFile::ReportFile(PlatformFileHandle handle) : handle_(handle) {}

bool ReportFile::write(const uint8_t* report, size_t size) const {
    DWORD written = 0;
    return WriteFile(handle_, report, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

ReadResult ReportFile::read(uint8_t* buffer, size_t size, std::chrono::milliseconds timeout) const {
    return readDevice(handle_, buffer, static_cast<DWORD>(size), timeout);
}

}  // namespace velmor::platform
