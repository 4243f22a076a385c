#include "store/lookup.h"

#include <cstring>

#include "frame/diagnostics.h"
#include "store/attributes.h"

namespace velmor::store {

TiXmlElement* child(const TiXmlNode* parent, const char* name) {
    if (parent == nullptr || name == nullptr) return nullptr;
    return const_cast<TiXmlNode*>(parent)->FirstChildElement(name);
}

bool Match::matches(const TiXmlAttribute& attribute) const {
    if (name_ != nullptr && std::strcmp(attribute.Name(), name_) != 0) return false;
    // Text without digits counts as 0, so number 0 also matches a value such as "abc".
    if (numeric_) return parseInt(attribute.Value()) == number_;
    return text_ != nullptr && std::strcmp(attribute.Value(), text_) == 0;
}

const TiXmlAttribute* Match::in(const TiXmlElement& element, Trace trace) const {
    const TiXmlAttribute* found = nullptr;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr && found == nullptr;
         attribute = attribute->Next()) {
        if (matches(*attribute)) found = attribute;
    }
    if (trace == Trace::Attributes) traceAttributes(element, found);
    if (trace == Trace::EmptyLine) frame::diagnostic(frame::message::kLineEnd);
    return found;
}

void traceAttributes(const TiXmlElement& element, const TiXmlAttribute* last) {
    // A null last never equals the attribute in hand, so the walk then runs to the end.
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute == last ? nullptr : attribute->Next()) {
        frame::diagnostic(frame::message::kAttribute, attribute->Name(), attribute->Value());
    }
    frame::diagnostic(frame::message::kLineEnd);
}

TiXmlElement* findChild(const ChildElements& elements, const Match& match, Trace trace) {
    for (TiXmlElement* element : elements) {
        if (match.in(*element, trace) != nullptr) return element;
    }
    return nullptr;
}

}  // namespace velmor::store
