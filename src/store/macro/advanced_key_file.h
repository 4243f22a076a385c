// The advanced-key file: its sections, one per kind of advanced key, and the
// file-wide DKS stroke values.
#pragma once

#include <cstdint>

namespace velmor::store::macro {

enum AdvancedKeyKind : int32_t { kDynamicKeystroke = 1, kModTap = 2, kToggle = 3 };

// The value that marks the section of a kind (its `name`); null for a number
// that is no kind.
const char* sectionOfKind(int32_t kind);

constexpr char kStrokeNum[] = "strokeNum";
constexpr char kDksValue[] = "DKSValue";

}  // namespace velmor::store::macro
