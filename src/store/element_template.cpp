/*
 * Builds the element tree of a description depth first: each child is finished and linked to its
 * element before that element is linked to parent, which then owns it.
 */
#include "store/element_template.h"

namespace velmor::store {

TiXmlElement& appendTemplate(TiXmlNode& parent, const ElementTemplate& description, bool withOptional) {
    auto* element = new TiXmlElement(description.name);
    for (const TemplateAttribute& attribute : description.attributes) {
        if (!attribute.optional || withOptional) element->SetAttribute(attribute.name, attribute.value);
    }
    for (const ElementTemplate& child : description.children) appendTemplate(*element, child, withOptional);
    parent.LinkEndChild(element);
    return *element;
}

}  // namespace velmor::store
