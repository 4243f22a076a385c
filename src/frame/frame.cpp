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
// The build date that the version text carries, fixed with the interface.
#define VELMOR_BUILD_DATE "20250903"
// VELMOR_PROJECT_VERSION is the project's version, given by the build.
constexpr char kVersion[] = "V_" VELMOR_PROJECT_VERSION "." VELMOR_BUILD_DATE;
static_assert(sizeof kVersion == VELMOR_VERSION_SIZE, "the version text fills the caller's VELMOR_VERSION_SIZE bytes");
}

extern "C" VELMOR_API void CVelmorSDK_VersionStr(char* buffer) {
    velmor::frame::exportCall(true, [&] {
        if (velmor::frame::validArguments(buffer != nullptr)) std::memcpy(buffer, kVersion, sizeof kVersion);
    });
}
