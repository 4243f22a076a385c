// A macro's events as the keyboard's onboard macro block: 62 records of four
// bytes (code, flags, delay high byte, delay low byte) in play order, the
// unused records zero.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <optional>
#include <string>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

constexpr std::size_t kRecords = VELMOR_ONBOARD_MACRO_EVENTS;
constexpr std::size_t kRecordSize = 4;
using OnboardBlock = std::array<int32_t, VELMOR_ONBOARD_MACRO_BLOCK_SIZE>;
static_assert(kRecords * kRecordSize == VELMOR_ONBOARD_MACRO_BLOCK_SIZE);

constexpr int32_t kPress = 0x10;
constexpr int32_t kMouse = 0x01;

// The button code of each mouse keyCode, press and release alike.
struct MouseButton {
    const char* keyCode;
    int32_t code;
};
constexpr MouseButton kMouseButtons[] = {{"513", 1}, {"514", 1}, {"516", 2}, {"517", 2}, {"519", 4}, {"520", 4}};

// A field of the caller's record up to its terminator or its width.
template <std::size_t N>
std::string text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// The record's code; none for an event that has no record form (neither a
// key nor one of the six mouse codes) or a key code that does not fit the
// code byte. Such an event keeps its place as an empty record.
std::optional<int32_t> codeOf(const KeyOrMouseEventStu& event) {
    std::string type = text(event.type);
    std::string keyCode = text(event.keyCode);
    if (type == "key") {
        int32_t code = parseInt(keyCode.c_str());
        if (code <= 0xFF) return code;
    } else if (type == "mouse") {
        for (const MouseButton& button : kMouseButtons) {
            if (keyCode == button.keyCode) return button.code;
        }
    }
    return std::nullopt;
}

int32_t flagsOf(const KeyOrMouseEventStu& event) {
    return (text(event.operateExplain) == "down" ? kPress : 0) | (text(event.type) == "mouse" ? kMouse : 0);
}

// Each record carries the delay of the event after it, the last record 0; a
// delay is big-endian and keeps its low 16 bits. Events past the 62nd are
// left out, so the block is that of the first 62.
OnboardBlock onboardBlock(const std::list<KeyOrMouseEventStu>& events) {
    OnboardBlock block{};
    auto value = block.begin();
    std::size_t count = std::min(events.size(), kRecords);
    auto event = events.begin();
    for (std::size_t i = 0; i < count; ++i, ++event) {
        int32_t delay = i + 1 == count ? 0 : parseInt(text(std::next(event)->delay).c_str());
        std::optional<int32_t> code = codeOf(*event);
        *value++ = code.value_or(0);
        *value++ = code ? flagsOf(*event) : 0;
        *value++ = delay <= 0xFF ? 0 : (delay >> 8) & 0xFF;
        *value++ = delay <= 0xFF ? delay : delay & 0xFF;
    }
    return block;
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API void CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock,
                                                     const std::list<KeyOrMouseEventStu>* events,
                                                     std::list<int32_t>* block) {
    exportCall(storeEnabled, [&] {
        if (!validArguments(block != nullptr)) return;
        macro::OnboardBlock values = events == nullptr ? macro::OnboardBlock{} : macro::onboardBlock(*events);
        std::list<int32_t> filled(values.begin(), values.end());
        block->swap(filled);
    });
}

}  // extern "C"
