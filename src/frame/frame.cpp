#include "frame/frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "velmorSdk.h"

namespace velmor::frame {

bool deviceEnabled = false;
bool lightingEnabled = false;
bool storeEnabled = false;

void diagnostic(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
}

}  // namespace velmor::frame

namespace {
constexpr char kVersion[] = "V_1.0.9.20250903";
}

extern "C" VELMOR_API void CVelmorSDK_VersionStr(char* buffer) {
    std::memcpy(buffer, kVersion, sizeof kVersion);
}
