// What every family shares: the enabled flags and the diagnostic output.
#pragma once

namespace velmor::frame {

// One flag per family, set by the family's initialiser and never cleared.
extern bool deviceEnabled;
extern bool lightingEnabled;
extern bool storeEnabled;

// printf-style output to standard output; appends no line end.
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace velmor::frame
