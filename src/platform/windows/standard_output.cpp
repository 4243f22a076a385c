// Windows raises no signal for a write to a closed pipe: the write fails.
#include "platform/standard_output.h"

#include <cstdio>

namespace velmor::platform {

void writeStandardOutput(const char* text, size_t length) { std::fwrite(text, 1, length, stdout); }

}  // namespace velmor::platform
