// What every family shares: the enabled flags (the diagnostic output is in
// frame/diagnostics.h).
#pragma once

namespace velmor::frame {

// One flag per family, set by the family's initialiser and never cleared.
extern bool deviceEnabled;
extern bool lightingEnabled;
extern bool storeEnabled;

}  // namespace velmor::frame
