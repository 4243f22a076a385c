// A report handle is a HANDLE of the HID device opened by the application
// without overlapped I/O. WriteFile sends one report and ReadFile returns
// one. A synchronous ReadFile cannot be given a time-out, so the answer wait
// hands the read to a thread of the process's thread pool and cancels it
// there when the time is up (a read that cannot be cancelled is handed to the
// next read of the handle). The pool keeps its threads from one read to the
// next, so no report costs a thread of its own; the read stays on the
// application's handle, whose reports a reopened handle of a HID device
// would not all see.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/report_file.h"

namespace velmor::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCancelAttempts = 100;
constexpr std::chrono::milliseconds kCancelPause{1};

enum class Stage { Queued, Reading, Ended };

// One read, run by a pool thread. The stage, under the lock, says which
// thread is inside ReadFile, so that a cancel reaches that read and never
// what the pool thread does after it.
struct PendingRead {
    PendingRead(HANDLE device, DWORD size) : device(device), bytes(size) {}
    ~PendingRead() {
        if (work == nullptr) return;
        WaitForThreadpoolWorkCallbacks(work, FALSE);
        CloseThreadpoolWork(work);
    }

    HANDLE device;
    std::vector<uint8_t> bytes;
    PTP_WORK work = nullptr;
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE ended = CONDITION_VARIABLE_INIT;
    Stage stage = Stage::Queued;
    DWORD reader = 0;
    DWORD got = 0;
    bool ok = false;
};

void CALLBACK readOnce(PTP_CALLBACK_INSTANCE, void* context, PTP_WORK) {
    PendingRead& read = *static_cast<PendingRead*>(context);
    AcquireSRWLockExclusive(&read.lock);
    read.stage = Stage::Reading;
    read.reader = GetCurrentThreadId();
    ReleaseSRWLockExclusive(&read.lock);
    DWORD got = 0;
    bool ok = ReadFile(read.device, read.bytes.data(), static_cast<DWORD>(read.bytes.size()), &got, nullptr) != 0;
    AcquireSRWLockExclusive(&read.lock);
    read.ok = ok;
    read.got = got;
    read.stage = Stage::Ended;
    ReleaseSRWLockExclusive(&read.lock);
    WakeAllConditionVariable(&read.ended);
}

std::unique_ptr<PendingRead> startRead(HANDLE device, DWORD size) {
    auto read = std::make_unique<PendingRead>(device, size);
    read->work = CreateThreadpoolWork(readOnce, read.get(), nullptr);
    if (read->work == nullptr) return nullptr;
    SubmitThreadpoolWork(read->work);
    return read;
}

// Whether the read ended within `timeout`. The caller holds the read's lock.
bool waitForEnd(PendingRead& read, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (read.stage != Stage::Ended) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        SleepConditionVariableSRW(&read.ended, &read.lock, static_cast<DWORD>(left.count()), 0);
    }
    return true;
}

// Cancels the read and waits for it to end. The pool thread may not have
// entered ReadFile yet, so cancelling is repeated for a while. The caller
// holds the read's lock, so the reader cannot leave the read meanwhile.
bool cancelRead(PendingRead& read) {
    HANDLE thread = nullptr;
    bool finished = false;
    for (int attempt = 0; !finished && attempt < kCancelAttempts; ++attempt) {
        if (read.stage == Stage::Reading && thread == nullptr) {
            thread = OpenThread(THREAD_TERMINATE, FALSE, read.reader);
        }
        if (read.stage == Stage::Reading && thread != nullptr) CancelSynchronousIo(thread);
        finished = waitForEnd(read, kCancelPause);
    }
    if (thread != nullptr) CloseHandle(thread);
    return finished;
}

// Reads that were given up on and could not be cancelled, by handle: the next
// read of the handle takes over the one still under way, so that no report
// goes to a reader nobody waits for. Only the application's calls touch it,
// one at a time.
std::map<HANDLE, std::unique_ptr<PendingRead>>& unfinishedReads() {
    static auto* reads = new std::map<HANDLE, std::unique_ptr<PendingRead>>;
    return *reads;
}

ReadResult readDevice(HANDLE device, uint8_t* buffer, DWORD size, std::chrono::milliseconds timeout) {
    std::unique_ptr<PendingRead> read;
    auto unfinished = unfinishedReads().find(device);
    if (unfinished != unfinishedReads().end()) {
        read = std::move(unfinished->second);
        unfinishedReads().erase(unfinished);
    } else {
        read = startRead(device, size);
    }
    if (!read) return ReadResult::Failed;
    AcquireSRWLockExclusive(&read->lock);
    const bool answered = waitForEnd(*read, timeout);
    const bool finished = answered || cancelRead(*read);
    ReleaseSRWLockExclusive(&read->lock);
    if (!finished) {
        unfinishedReads()[device] = std::move(read);
        return ReadResult::TimedOut;
    }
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
