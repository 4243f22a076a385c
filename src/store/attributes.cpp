/*
 * Moves values between an element's attributes and a caller's record through a table of bound
 * fields. readFields copies attribute values into the fields; attributesOf turns the fields back
 * into name and text pairs, which the remaining functions put into the tree. A pair only points at
 * its name, so the name must outlive the list, while the text is the pair's own.
 */
#include "store/attributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "frame/fixed_text.h"

namespace velmor::store {

int32_t parseInt(const char* text) {
    if (text == nullptr) return 0;
    // strtoll itself stops at the 64-bit limits, so even a longer number reaches the checks below
    // with the right sign: "99999999999" gives 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void readFields(const TiXmlElement& element, const Field* fields, std::size_t count) {
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        for (const Field* field = fields; field != fields + count; ++field) {
            if (std::strcmp(attribute->Name(), field->name) != 0) continue;
            if (field->number != nullptr) {
                *field->number = parseInt(attribute->Value());
            } else {
                frame::copyText(field->text, field->width, attribute->Value());
            }
            // The first field with the name takes the value; a second field of that name keeps its
            // contents.
            break;
        }
    }
}

Attrs attributesOf(const Field* fields, std::size_t count) {
    Attrs attributes;
    attributes.reserve(count);
    for (const Field* field = fields; field != fields + count; ++field) {
        if (field->number != nullptr) {
            attributes.emplace_back(field->name, *field->number);
        } else {
            attributes.emplace_back(field->name, std::string(field->text, strnlen(field->text, field->width)));
        }
    }
    return attributes;
}

void setAttributes(TiXmlElement& element, const Attrs& attributes) {
    for (const Attr& attribute : attributes) element.SetAttribute(attribute.name, attribute.value.c_str());
}

TiXmlElement& appendElement(TiXmlNode& parent, const char* name, const Attrs& attributes) {
    auto* element = new TiXmlElement(name);
    setAttributes(*element, attributes);
    parent.LinkEndChild(element);
    return *element;
}

TiXmlElement& replaceByAppending(TiXmlElement& old, const Attrs& attributes) {
    TiXmlNode& parent = *old.Parent();
    TiXmlElement& fresh = appendElement(parent, old.Value(), attributes);
    // Removal comes last because it deletes old, whose name the new element is built from above.
    parent.RemoveChild(&old);
    return fresh;
}

}  // namespace velmor::store
