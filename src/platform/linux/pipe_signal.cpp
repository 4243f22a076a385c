#include "platform/linux/pipe_signal.h"

#include <pthread.h>
#include <time.h>

#include <cerrno>

namespace velmor::platform {

namespace {

sigset_t pipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool pipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

PipeSignalBlock::PipeSignalBlock() : wasPending_(pipeSignalPending()) {
    sigset_t set = pipeSignal();
    masked_ = pthread_sigmask(SIG_BLOCK, &set, &previous_) == 0;
}

PipeSignalBlock::~PipeSignalBlock() {
    if (!masked_) return;
    int savedErrno = errno;
    if (!wasPending_ && pipeSignalPending()) {
        sigset_t set = pipeSignal();
        const timespec now{0, 0};
        while (sigtimedwait(&set, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = savedErrno;
}

}  // namespace velmor::platform
