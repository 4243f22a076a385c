// Custom lights of one loaded profile, for callers that make several changes
// before one save.
#pragma once

#include <tinyxml.h>

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::store::profile {

// The first `customLed` of the profile's `customLight` with this index text.
TiXmlElement* findCustomLight(TiXmlElement& profile, const char* customIndex);
// Appends a `customLed`; false when the profile has no `customLight`.
bool addCustomLight(TiXmlElement& profile, const char* customIndex, const char* name, const char* isUsing,
                    int32_t usingFlagIndex);
// Appends one colour item to a custom light.
void addCustomLightItem(TiXmlElement& customLight, CustomLightItemStu item);
// Removes every colour item of a custom light; its own attributes stay.
void removeCustomLightItems(TiXmlElement& customLight);

}  // namespace velmor::store::profile
