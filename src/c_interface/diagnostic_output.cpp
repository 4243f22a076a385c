// The export that sends the diagnostic messages elsewhere or nowhere.
#include "frame/diagnostics.h"
#include "frame/status.h"

extern "C" VELMOR_API int32_t velmor_SetDiagnosticOutput(int32_t route, VelmorDiagnosticCallback callback, void* user) {
    velmor::frame::exportCall(
        true, [&] { velmor::frame::validArguments(velmor::frame::routeDiagnostics(route, callback, user)); });
    return velmor::frame::lastStatus();
}
