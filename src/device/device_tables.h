#pragma once

namespace velmor::device {

// Rebuilds the device description table and the support list from the
// built-in JSON texts.
void loadBuiltInTables();

}  // namespace velmor::device
