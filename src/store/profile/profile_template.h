// The default contents of a new profile.
#pragma once

#include "store/element_template.h"

namespace velmor::store::profile {

// A `config` element with every section and its default attributes; the
// optional attributes (`linkStatus` of light1 and light2) belong to template
// kind 1. `index` and `name` are empty, for the caller to set in place.
const ElementTemplate& profileTemplate();

// The `expandLight` section with its two default elements.
const ElementTemplate& expandLightTemplate();

}  // namespace velmor::store::profile
