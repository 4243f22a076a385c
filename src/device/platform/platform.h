// What the library needs of the operating system. Everything that differs
// between platforms lives behind this header; one backend implements it.
#pragma once

#include <hidapi.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmorSdk.h"

namespace velmor::device::platform {

// ---- HID paths -------------------------------------------------------------

// The path the application sees for every entry of an enumeration, in list
// order. It spells the interface number as "mi_NN" and, where an interface
// has several top-level collections, the collection as "colNN".
std::vector<std::string> interfacePaths(const hid_device_info* entries);

// The node hidapi opens for such a path.
std::string openablePath(const char* interfacePath);

// ---- Reports on a platform file handle ------------------------------------

enum class ReadResult { Report, Failed, TimedOut };

// Whole 64-byte reports on a handle that the application opened.
class ReportFile {
public:
    explicit ReportFile(PlatformFileHandle handle);
    bool write(const uint8_t* report, size_t size) const;
    // Waits up to `timeout` for one report; `buffer` receives at most `size` bytes.
    ReadResult read(uint8_t* buffer, size_t size, std::chrono::milliseconds timeout) const;

private:
    PlatformFileHandle handle_;
    bool channel_;  // a socket or pipe standing in for the device, in tests
};

// ---- High-precision timer --------------------------------------------------

constexpr PlatformSocket kNoSocket = -1;

void startSocketSubsystem();
void stopSocketSubsystem();
PlatformSocket openStreamSocket();
void closeSocket(PlatformSocket socket);

// One tick of a running timer: a send and a receive on its socket, both of
// which fail at once because the socket is never connected.
void tickSocket(PlatformSocket socket);

// Runs `tick` every millisecond on a thread of its own; returns the timer's
// id (never 0).
uint32_t startPeriodicTimer(std::function<void()> tick);
// Stops the timer and waits for a tick in progress to return.
void stopPeriodicTimer(uint32_t timerId);

// Blocks the calling thread for `microseconds`, never returning early.
// Returns 0, or the platform's error code when the wait itself failed.
int waitMicroseconds(PlatformSocket socket, uint32_t microseconds);

// ---- Files named by the caller --------------------------------------------

// At most maxBytes from the start of the file at path, when path names a
// regular file that can be read; nothing otherwise. The file is opened without
// blocking, so a FIFO, a device or a directory is refused at once rather than
// holding the caller.
std::optional<std::string> readRegularFile(const char* path, size_t maxBytes);

// Replaces the file at path with contents so that readers only ever see the
// old or the new text: a temporary file beside it, flushed to disk, renamed
// over it, and the directory flushed. A failed write (full disk, size limit,
// I/O error) or a file its owner made read-only leaves the old file as it was
// and returns false. The file keeps its mode; a symbolic link at path keeps
// pointing at the file it names, which is the one replaced. A crash at any
// moment leaves no temporary file that later saves do not clean up.
bool replaceFileDurably(const std::string& path, std::string_view contents);

}  // namespace velmor::device::platform
