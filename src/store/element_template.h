// Element trees described as data: the default contents of new records and
// sections.
#pragma once

#include <tinyxml.h>

#include <vector>

namespace velmor::store {

struct TemplateAttribute {
    const char* name;
    const char* value;
    bool optional = false;  // written only when the caller asks for it
};

struct ElementTemplate {
    const char* name;
    std::vector<TemplateAttribute> attributes;
    std::vector<ElementTemplate> children;
};

// Builds the described tree, attributes and children in the order given, and
// appends it as the last child of parent.
TiXmlElement& appendTemplate(TiXmlNode& parent, const ElementTemplate& description, bool withOptional);

}  // namespace velmor::store
