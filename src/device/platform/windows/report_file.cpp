// A report handle is a HANDLE opened without overlapped I/O: of the HID
// device in the field, of a message-mode named pipe in tests. WriteFile sends
// one report and ReadFile returns one. A synchronous ReadFile cannot be given
// a time-out, so the answer wait is bounded another way: on a pipe by
// peeking until a message is there, on a device by reading on a thread of
// its own that is cancelled when the time is up.
#include <windows.h>

#include <algorithm>

#include "device/platform/platform.h"

namespace velmor::device::platform {

namespace {

using Clock = std::chrono::steady_clock;

struct PendingRead {
    HANDLE handle;
    uint8_t* buffer;
    DWORD size;
    DWORD got = 0;
    bool ok = false;
};

DWORD WINAPI readOnce(void* context) {
    auto* read = static_cast<PendingRead*>(context);
    read->ok = ReadFile(read->handle, read->buffer, read->size, &read->got, nullptr) != 0;
    return 0;
}

// A message longer than the buffer leaves its rest in the pipe; it is
// dropped, as a datagram's would be.
bool readMessage(HANDLE pipe, uint8_t* buffer, DWORD size) {
    DWORD got = 0;
    if (ReadFile(pipe, buffer, size, &got, nullptr)) return got > 0;
    if (GetLastError() != ERROR_MORE_DATA) return false;
    uint8_t rest[64];
    while (!ReadFile(pipe, rest, sizeof rest, &got, nullptr)) {
        if (GetLastError() != ERROR_MORE_DATA) break;
    }
    return true;
}

ReadResult readPipe(HANDLE pipe, uint8_t* buffer, DWORD size, std::chrono::milliseconds timeout) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return ReadResult::Failed;
        if (waiting > 0) return readMessage(pipe, buffer, size) ? ReadResult::Report : ReadResult::Failed;
        Clock::duration waited = Clock::now() - start;
        if (waited >= timeout) return ReadResult::TimedOut;
        // Answers mostly come within a millisecond: yield first, sleep later.
        if (waited < std::chrono::milliseconds(2)) {
            SwitchToThread();
        } else {
            Sleep(1);
        }
    }
}

ReadResult readDevice(HANDLE device, uint8_t* buffer, DWORD size, std::chrono::milliseconds timeout) {
    PendingRead read{device, buffer, size};
    HANDLE reader = CreateThread(nullptr, 0, readOnce, &read, 0, nullptr);
    if (reader == nullptr) return ReadResult::Failed;
    bool timedOut = WaitForSingleObject(reader, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0;
    // The reader may not have entered ReadFile yet when it is cancelled:
    // cancel until it has returned, as it uses `read` until then.
    if (timedOut) {
        do {
            CancelSynchronousIo(reader);
        } while (WaitForSingleObject(reader, 1) == WAIT_TIMEOUT);
    }
    CloseHandle(reader);
    if (read.ok && read.got > 0) return ReadResult::Report;
    return timedOut ? ReadResult::TimedOut : ReadResult::Failed;
}

}  // namespace

ReportFile::ReportFile(PlatformFileHandle handle) : handle_(handle), channel_(GetFileType(handle) == FILE_TYPE_PIPE) {}

bool ReportFile::write(const uint8_t* report, size_t size) const {
    DWORD written = 0;
    return WriteFile(handle_, report, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

ReadResult ReportFile::read(uint8_t* buffer, size_t size, std::chrono::milliseconds timeout) const {
    DWORD bytes = static_cast<DWORD>(size);
    return channel_ ? readPipe(handle_, buffer, bytes, timeout) : readDevice(handle_, buffer, bytes, timeout);
}

}  // namespace velmor::device::platform
