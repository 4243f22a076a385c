// Light items and group attributes of one loaded profile, for callers that
// make several changes before one save.
#pragma once

#include <tinyxml.h>

#include <cstdint>

#include "velmorSdk.h"

namespace velmor::store::profile {

// The section of light group 0, 1 or 2 ("light0" ...); null for any other.
const char* groupSection(int32_t group);

// The group's first item whose ledType has this numeric value.
TiXmlElement* findLightItem(TiXmlElement& profile, int32_t group, int32_t ledType);
// Appends an item with the record's fourteen values to the group's section.
void addLightItem(TiXmlElement& profile, int32_t group, ColorInfoDataStu item);
// Sets all fourteen values on the group's first item of matchLedType.
void modifyLightItem(TiXmlElement& profile, int32_t group, int32_t matchLedType, ColorInfoDataStu item);
// Sets the attribute on every child of the profile named `section`.
void setSectionAttribute(TiXmlElement& profile, const char* section, const char* attribute, int32_t value);
// Sets the effect in use (`usingIndex`) on every section of the group.
void setUsingIndex(TiXmlElement& profile, int32_t group, int32_t value);

}  // namespace velmor::store::profile
