// The export that sends the diagnostic messages elsewhere or nowhere.
#include "frame/diagnostics.h"

extern "C" VELMOR_API int32_t velmor_SetDiagnosticOutput(int32_t route, VelmorDiagnosticCallback callback, void* user) {
    return velmor::frame::routeDiagnostics(route, callback, user) ? VELMOR_STATUS_OK : VELMOR_STATUS_BAD_ARGUMENT;
}
