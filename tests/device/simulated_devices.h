// Shared set-up of the tests that talk to simulated keyboards.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "simulator/simhid.h"
#include "velmorSdk.h"

// Ids from the built-in support list.
constexpr uint16_t kVendor = 0x7E57;
constexpr uint16_t kStrata61 = 0x1061;
constexpr uint16_t kArcus87 = 0x1087;

// The path the library lists for a collection of a simulated interface, its
// tokens spelt as on Linux ("#mi_02&col06", "#mi_02", or "" for the bare
// node): there the library appends them to the node; on Windows hidapi's own
// path of the collection carries them already.
inline std::string libraryPath(const std::string& node, const std::string& tokens) {
#ifdef _WIN32
    if (tokens.empty()) return node;
    size_t collection = tokens.find("&col");
    return simhid::listedPath(node, collection == std::string::npos ? 1 : std::stoi(tokens.substr(collection + 4)));
#else
    return node + tokens;
#endif
}

// Every test starts with device access enabled and nothing plugged in.
class SimulatedDevices : public ::testing::Test {
protected:
    void SetUp() override {
        simhid::reset();
        ASSERT_EQ(CVelmorHid_Init(), 0);
    }
    void TearDown() override { simhid::reset(); }

    static std::list<std::string> listPaths() {
        std::list<std::string> paths;
        CVelmorHid_GetHidInfoList(paths);
        return paths;
    }

    // A supported keyboard whose command interface (2) has `collections`
    // collections; returns the node of that interface.
    static std::string plugKeyboard(int collections = 1, simhid::Firmware firmware = {}) {
        simhid::DeviceDescription description;
        description.vendorId = kVendor;
        description.productId = kArcus87;
        description.interfaces = {{0, 1}, {2, collections}};
        description.firmware = std::move(firmware);
        return simhid::addDevice(description).back();
    }
};
