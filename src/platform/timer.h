// The high-precision timer: its socket, its periodic tick and its waits.
#pragma once

#include <cstdint>
#include <functional>

#include "velmorSdk.h"

namespace velmor::platform {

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

}  // namespace velmor::platform
