#include "platform/standard_output.h"

#include <cstdio>

#include "platform/linux/pipe_signal.h"

namespace velmor::platform {

void writeStandardOutput(const char* text, size_t length) {
    // stdio writes out its buffer within this call when the text fills it.
    PipeSignalBlock noSignal;
    std::fwrite(text, 1, length, stdout);
}

}  // namespace velmor::platform
