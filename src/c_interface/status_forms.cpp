// The status of the calling thread's last call, and its text. Neither call
// changes the status, so that the text can be asked after the status.
#include "frame/status.h"

namespace {

struct StatusText {
    VelmorStatus status;
    const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {VELMOR_STATUS_OK, "done"},
    {VELMOR_STATUS_NOT_ENABLED, "the family's initialiser has not run"},
    {VELMOR_STATUS_BAD_ARGUMENT, "an argument is not valid"},
    {VELMOR_STATUS_NOT_FOUND, "the file or record is not there"},
    {VELMOR_STATUS_NOT_WRITTEN, "the change did not reach the file"},
    {VELMOR_STATUS_BUFFER_TOO_SMALL, "more items than the array holds"},
    {VELMOR_STATUS_OUT_OF_MEMORY, "memory ran out"},
    {VELMOR_STATUS_FAILED, "the call failed"},
};

constexpr char kUnknownStatus[] = "unknown status";

}  // namespace

extern "C" {

VELMOR_API int32_t velmor_LastStatus(void) { return velmor::frame::lastStatus(); }

VELMOR_API const char* velmor_StatusText(int32_t status) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.status == status) return entry.text;
    }
    return kUnknownStatus;
}

}  // extern "C"
