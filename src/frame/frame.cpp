#include "frame/frame.h"

#include <cstring>

#include "frame/status.h"
#include "velmorSdk.h"

namespace velmor::frame {

bool deviceEnabled = false;
bool lightingEnabled = false;
bool storeEnabled = false;

}  // namespace velmor::frame

namespace {
constexpr char kVersion[] = "V_1.0.9.20250903";
}

extern "C" VELMOR_API void CVelmorSDK_VersionStr(char* buffer) {
    velmor::frame::exportCall(true, [&] {
        if (velmor::frame::validArguments(buffer != nullptr)) std::memcpy(buffer, kVersion, sizeof kVersion);
    });
}
