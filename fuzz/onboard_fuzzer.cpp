// Onboard data: the keyboard's configuration buffer, of the fuzzer's bytes,
// through the four conversions into a real profile file; and macro events of
// the fuzzer's texts through the onboard block writer.
//
// Input: [mode byte] then, for an even mode, the buffer (12,288 bytes, zero
// where the input ends); for an odd one, up to 62 events, each six fields of
// [length byte] [bytes] (cut to the field and terminated).
#include <algorithm>
#include <list>
#include <string>

#include "fuzz/harness.h"
#include "fuzz/records.h"
#include "velmorSdk.h"

namespace {

constexpr size_t kBufferSize = VELMOR_ONBOARD_BUFFER_SIZE;
constexpr size_t kBlockSize = VELMOR_ONBOARD_MACRO_BLOCK_SIZE;
constexpr int kMostEvents = 62;

template <size_t N>
void fill(fuzz::Reader& input, char (&field)[N]) {
    std::vector<uint8_t> text = input.bytes(input.upTo(static_cast<int>(N - 1)));
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = '\0';
}

void convertBuffer(fuzz::Reader& input) {
    std::vector<uint8_t> buffer = input.bytes(kBufferSize);
    buffer.resize(kBufferSize, 0);
    const std::string path = fuzz::scratchDirectory() + "/profiles.xml";
    CVelmorXML_CreateXMLFile(path.c_str());
    CVelmorXML_CreateProFileXmlParentNode(path.c_str(), "1", "P1", 1);
    CVelmorXML_ProFilesDataDeal_CustomEventKey(path.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_MacrosDataInfo(path.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_CustomLightRGB(path.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_LightConfigInfo(path.c_str(), "1", buffer.data());
    // What the conversions wrote reads back into terminated records.
    std::list<std::string> keyCodes;
    CVelmorXML_ProFileKeyInfoSelectAll(path.c_str(), "1", keyCodes);
    for (const std::string& code : keyCodes) {
        KeyEventInfoStu item;
        fuzz::fillUnwritten(item);
        CVelmorXML_SelectProFileKeyOperateInfo(path.c_str(), "1", code.c_str(), &item);
        fuzz::check(item, false);
    }
    std::list<KeyOrMouseEventStu> events;
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(path.c_str(), "1", "0", nullptr, events);
    fuzz::check(events);
    std::list<CustomLightItemStu> items;
    CVelmorXML_ProFileCustomLightInfoSelectAll(path.c_str(), "1", "0", items);
    fuzz::check(items);
}

void writeBlock(fuzz::Reader& input) {
    std::list<KeyOrMouseEventStu> events(static_cast<size_t>(input.upTo(kMostEvents)));
    for (KeyOrMouseEventStu& e : events) {
        fill(input, e.mark);
        fill(input, e.delay);
        fill(input, e.type);
        fill(input, e.keyCode);
        fill(input, e.codeName);
        fill(input, e.operateExplain);
    }
    static OnboardMacroOpaqueBlock unused{};
    std::list<int32_t> block{1, 2, 3};
    CVelmorXML_OnboardEditMacroWriteDeal(unused, &events, &block);
    if (block.size() != kBlockSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize(CVelmorXML_Init); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Reader input(data, size);
    if (input.byte() % 2 == 0) {
        convertBuffer(input);
    } else {
        writeBlock(input);
    }
    return 0;
}
