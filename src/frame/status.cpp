#include "frame/status.h"

namespace velmor::frame {
namespace {

// Each thread's own, so that threads calling different families never see
// each other's results.
thread_local VelmorStatus callStatus = VELMOR_STATUS_OK;

}  // namespace

VelmorStatus lastStatus() { return callStatus; }

void setStatus(VelmorStatus status) { callStatus = status; }

void noteFailure(VelmorStatus failure) {
    if (callStatus == VELMOR_STATUS_OK) callStatus = failure;
}

}  // namespace velmor::frame
