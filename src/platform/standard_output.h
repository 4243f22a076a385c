// The library's own writes to the application's standard output.
#pragma once

#include <cstddef>

namespace velmor::platform {

// Writes the bytes to standard output through stdio, as the application's
// own output goes. Where the reader of a pipe or socket behind it is gone,
// the write fails instead of raising a signal in the application's process.
void writeStandardOutput(const char* text, size_t length);

}  // namespace velmor::platform
