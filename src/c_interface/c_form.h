// The one pattern of the C forms: the caller's arguments checked, the family
// flag tested, the C++ twin run on containers of its own, what it filled
// copied into the caller's array, and no exception let through.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <type_traits>
#include <utility>

#include "frame/fixed_text.h"
#include "frame/status.h"
#include "velmorSdk.h"

// The C forms call the container exports, so the library must be built with
// the standard library its header admits to them.
#ifndef VELMOR_CONTAINER_EXPORTS
#error "velmorSdk is built with a standard library its header does not declare the container exports for"
#endif

namespace velmor::c_interface {

// A list the library fills: an array of NULL with capacity 0 asks the total.
inline bool validOutput(const void* items, int32_t capacity, const int32_t* total) {
    return total != nullptr && capacity >= 0 && (items != nullptr || capacity == 0);
}

// A list the caller hands in.
inline bool validInput(const void* items, int32_t count) { return count >= 0 && (items != nullptr || count == 0); }

template <class Item>
std::list<Item> listOf(const Item* items, int32_t count) {
    return count == 0 ? std::list<Item>{} : std::list<Item>(items, items + count);
}

// Sets *total to 0 (when there is one), then reports a family that is not
// enabled or bad arguments, or runs body as an export call: its result is
// the first failure that the call (or the C++ twin it runs) recorded, or the
// status body returns. Body's exceptions become statuses, after which, as
// after every status that leaves the items unwritten, *total is 0.
template <class Body>
int32_t run(bool enabled, bool validArguments, int32_t* total, Body&& body) noexcept {
    if (total != nullptr) *total = 0;
    frame::exportCall(enabled, [&] {
        if (frame::validArguments(validArguments)) frame::noteFailure(static_cast<VelmorStatus>(body()));
    });
    const VelmorStatus status = frame::lastStatus();
    bool unwritten = status == VELMOR_STATUS_NOT_ENABLED || status == VELMOR_STATUS_BAD_ARGUMENT ||
                     status == VELMOR_STATUS_OUT_OF_MEMORY || status == VELMOR_STATUS_FAILED;
    if (unwritten && total != nullptr) *total = 0;
    return status;
}

// Converts every element of all into an item with convert(element, item),
// which returns false to leave the element out; writes the first capacity
// items and sets *total to the count of them all. A count query (no array)
// is never too small.
template <class Item, class Container, class Convert>
int32_t copyOut(const Container& all, Item* items, int32_t capacity, int32_t* total, Convert convert) {
    size_t count = 0;
    for (const auto& element : all) {
        Item item{};
        if (!convert(element, item)) continue;
        if (count < static_cast<size_t>(capacity)) items[count] = item;
        ++count;
    }
    *total = static_cast<int32_t>(std::min<size_t>(count, std::numeric_limits<int32_t>::max()));
    bool tooSmall = items != nullptr && count > static_cast<size_t>(capacity);
    return tooSmall ? VELMOR_STATUS_BUFFER_TOO_SMALL : VELMOR_STATUS_OK;
}

// A profile's or macro's (index, name) pair.
inline bool toIndexName(const std::pair<std::string, std::string>& entry, VelmorIndexName& item) {
    frame::copyText(item.index, entry.first.c_str());
    frame::copyText(item.name, entry.second.c_str());
    return true;
}

// Copies an element that is an item already.
struct SameItem {
    template <class Item>
    bool operator()(const Item& element, Item& item) const {
        item = element;
        return true;
    }
};

// The body of a C form that fills a list: twin(all) runs the C++ twin on a
// new Container, whose elements convert turns into the caller's items. A
// twin that answers false (not found) gives VELMOR_STATUS_NOT_FOUND, with
// what it filled copied all the same.
template <class Container, class Item, class Twin, class Convert = SameItem>
int32_t fill(bool enabled, Item* items, int32_t capacity, int32_t* total, Twin&& twin, Convert convert = {}) {
    return run(enabled, validOutput(items, capacity, total), total, [&] {
        Container all;
        if constexpr (std::is_void_v<std::invoke_result_t<Twin, Container&>>) {
            twin(all);
            return copyOut(all, items, capacity, total, convert);
        } else {
            bool found = twin(all);
            int32_t copied = copyOut(all, items, capacity, total, convert);
            return found ? copied : VELMOR_STATUS_NOT_FOUND;
        }
    });
}

}  // namespace velmor::c_interface
