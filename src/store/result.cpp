#include "store/result.h"

#include "frame/status.h"

namespace velmor::store {

VelmorStatus statusOf(Result result) {
    switch (result) {
        case Result::Done:
        case Result::Unchanged:
            return VELMOR_STATUS_OK;
        case Result::NoFile:
        case Result::NoRecord:
            return VELMOR_STATUS_NOT_FOUND;
        case Result::NotWritten:
            return VELMOR_STATUS_NOT_WRITTEN;
    }
    return VELMOR_STATUS_FAILED;
}

Result report(Result result) {
    if (failed(result)) frame::noteFailure(statusOf(result));
    return result;
}

}  // namespace velmor::store
