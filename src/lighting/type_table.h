// Looking an effect up by type in a registry table.
#pragma once

#include <cstdint>
#include <iterator>

namespace velmor::lighting {

// The entry of `table` whose `type` is `type`, or null.
template <typename Table>
auto findByType(const Table& table, int32_t type) -> decltype(&*std::begin(table)) {
    for (const auto& entry : table) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace velmor::lighting
