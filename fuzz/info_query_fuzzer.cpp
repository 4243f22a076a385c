// Device answers: a simulated keyboard answers the information query with
// the fuzzer's reports: identity texts of any shape (without a NUL, without
// commas, with ':' on every answer), build-time texts of any shape, short
// reads and silence. Both records must come back with terminated texts.
//
// Input: [collection byte: col01-col06] [entry count byte: 1-12], then per
// entry (one per request the keyboard gets; the last repeats) [report count
// byte: 0-2] and per report [length byte: 0-64] [bytes].
#include <list>
#include <string>

#include "fuzz/harness.h"
#include "fuzz/records.h"
#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

constexpr uint16_t kVendor = 0x7E57;
constexpr uint16_t kArcus87 = 0x1087;

simhid::Firmware scriptedFirmware(fuzz::Reader& input) {
    simhid::Firmware firmware;
    firmware.timesOutAtOnce = true;
    const int entries = 1 + input.upTo(11);
    for (int e = 0; e < entries; ++e) firmware.scriptedAnswers.push_back(fuzz::scriptedEntry(input, 2));
    return firmware;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize(CVelmorHid_Init); }

// The keyboard's command interface has six collections, listed as six paths
// (col01 to col06; col06 asks with report ID 6). It is plugged in and listed
// again now and then only: every plug-in makes new paths, which the library's
// device map keeps for good.
struct Keyboard {
    std::string node;
    std::vector<std::string> paths;
};

const Keyboard& pluggedKeyboard() {
    static Keyboard plugged;
    static int queries = 0;
    if (queries++ % 1000 == 0) {
        simhid::reset();
        simhid::DeviceDescription keyboard;
        keyboard.vendorId = kVendor;
        keyboard.productId = kArcus87;
        keyboard.interfaces = {{2, 6}};
        plugged.node = simhid::addDevice(keyboard).back();
        std::list<std::string> listed;
        CVelmorHid_GetHidInfoList(listed);
        plugged.paths.assign(listed.begin(), listed.end());
        if (plugged.paths.size() != 6) std::abort();
    }
    return plugged;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Reader input(data, size);
    const Keyboard& keyboard = pluggedKeyboard();
    const std::string& path = keyboard.paths[input.upTo(5)];
    simhid::setFirmware(keyboard.node, scriptedFirmware(input));

    HidDeviceInfoStu device;
    FirmwareInfoStu firmware;
    fuzz::fillUnwritten(device);
    fuzz::fillUnwritten(firmware);
    if (CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &device, &firmware)) {
        fuzz::check(device, false);
        fuzz::check(firmware, false);
    }
    return 0;
}
