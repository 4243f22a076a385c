// The profile's `function` section: the feature switches (`Setting`) and the
// sleep times (`SleepTime`).
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/profile/profile_records.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::profile {
namespace {

TiXmlElement* functionChild(TiXmlElement& profile, const char* name) {
    return child(child(&profile, "function"), name);
}

// A present element is replaced by a new one at the end of `function`, so
// Setting and SleepTime change places; a missing one is not added. The file
// is written whenever the profile was found.
void replaceFunctionChild(const char* path, const char* key, const char* name, const Attrs& attributes) {
    changeRecord(path, byKey(key), Missing::LeaveFile, [&](TiXmlElement& profile) {
        if (TiXmlElement* old = functionChild(profile, name)) replaceByAppending(*old, attributes);
    });
}

template <class Fields>
void readFunctionChild(const char* path, const char* key, const char* name, const Fields& fields) {
    readRecord(path, byKey(key), false, [&](TiXmlElement& profile) {
        if (TiXmlElement* element = functionChild(profile, name)) readFields(*element, fields);
        return true;
    });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API void CVelmorXML_AddProFileFunctionInfo(const char* path, const char* key, const char* feature1,
                                                  const char* feature2, const char* feature3, const char* feature4) {
    exportCall(storeEnabled, [&] {
        profile::replaceFunctionChild(
            path, key, "Setting",
            {{"feature1", feature1}, {"feature2", feature2}, {"feature3", feature3}, {"feature4", feature4}});
    });
}

VELMOR_API void CVelmorXML_GetProFileFunctionInfo(const char* path, const char* key, FunctionInfoStu* info) {
    exportCall(storeEnabled, [&] {
        if (validArguments(info != nullptr))
            profile::readFunctionChild(path, key, "Setting", profile::functionFields(*info));
    });
}

VELMOR_API void CVelmorXML_GetProFileIntoSleepTimeInfo(const char* path, const char* key, SleepTimeInfoStu* info) {
    exportCall(storeEnabled, [&] {
        if (validArguments(info != nullptr))
            profile::readFunctionChild(path, key, "SleepTime", profile::sleepTimeFields(*info));
    });
}

VELMOR_API void CVelmorXML_SetProFileIntoSleepTimeInfo(const char* path, const char* key, int32_t lightSleepTime,
                                                       int32_t keyboardSleepTime) {
    exportCall(storeEnabled, [&] {
        SleepTimeInfoStu times{lightSleepTime, keyboardSleepTime};
        profile::replaceFunctionChild(path, key, "SleepTime",
                                      velmor::store::attributesOf(profile::sleepTimeFields(times)));
    });
}

}  // extern "C"
