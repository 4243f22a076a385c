// Writes that must not raise SIGPIPE in the application's process.
#pragma once

#include <signal.h>

namespace velmor::platform {

// While one lives, SIGPIPE is blocked for the calling thread, so that a write
// to a pipe or socket whose reader is gone fails with EPIPE instead of
// killing the process, whatever the application's disposition of the
// signal. A SIGPIPE that such a write leaves pending is taken back before
// the thread's mask is restored; one that was pending before stays.
class PipeSignalBlock {
public:
    PipeSignalBlock();
    ~PipeSignalBlock();
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

private:
    sigset_t previous_;
    bool masked_ = false;
    bool wasPending_ = false;
};

}  // namespace velmor::platform
