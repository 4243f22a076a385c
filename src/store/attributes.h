// Reading attributes into records and writing attributes and elements.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/diagnostics.h"
#include "store/lookup.h"

namespace velmor::store {

// The C library's atoi (leading blanks, a sign, decimal digits; 0 for none),
// with values beyond 32 bits held at the nearest limit.
int32_t parseInt(const char* text);

// One attribute to write: its name and its text.
struct Attr {
    Attr(const char* name, const char* value) : name(name), value(value == nullptr ? "" : value) {}
    Attr(const char* name, std::string value) : name(name), value(std::move(value)) {}
    Attr(const char* name, int32_t value) : name(name), value(std::to_string(value)) {}

    const char* name;
    std::string value;
};
using Attrs = std::vector<Attr>;

// A field of a caller's record bound to the attribute of the same name: a
// fixed-width text field (cut to fit, always NUL-terminated) or a 32-bit
// number (read with atoi, written in decimal).
struct Field {
    const char* name;
    char* text;
    std::size_t width;
    int32_t* number;
};

template <std::size_t N>
Field textField(const char* name, char (&field)[N]) {
    return Field{name, field, N, nullptr};
}
inline Field numberField(const char* name, int32_t& field) { return Field{name, nullptr, 0, &field}; }

// Ends a caller's text field within its width, whatever it held.
template <std::size_t N>
void terminate(char (&field)[N]) {
    field[N - 1] = '\0';
}

// Walks the element's attributes once in stored order and copies each one
// whose name a field has into that field. Fields without an attribute keep
// their contents; attributes without a field are ignored.
void readFields(const TiXmlElement& element, const Field* fields, std::size_t count);
template <class Fields>
void readFields(const TiXmlElement& element, const Fields& fields) {
    readFields(element, fields.data(), fields.size());
}

// The fields' values as attributes in field order (a text field up to its
// first NUL or its width).
Attrs attributesOf(const Field* fields, std::size_t count);
template <class Fields>
Attrs attributesOf(const Fields& fields) {
    return attributesOf(fields.data(), fields.size());
}

// Sets each attribute: an existing one keeps its place, a missing one is
// appended after the others.
void setAttributes(TiXmlElement& element, const Attrs& attributes);

// Appends a new element with these attributes, in this order, as the last
// child of parent.
TiXmlElement& appendElement(TiXmlNode& parent, const char* name, const Attrs& attributes);

// Appends a new element of old's name with these attributes as the last child
// of old's parent, then removes old (with everything in it).
TiXmlElement& replaceByAppending(TiXmlElement& old, const Attrs& attributes);

// For each of the elements (a parent stands for all its child elements), in
// order: a value-initialised record whose bound fields are read from the
// element, pushed onto the back of out. Trace::EmptyLine writes an end of line
// per element read. The records join out all at once, so that memory running
// out leaves out as it was.
template <class Record, class Bind, class Container>
void appendRecords(const ChildElements& elements, Bind bind, Container& out, Trace trace = Trace::Quiet) {
    Container records;
    for (TiXmlElement* element : elements) {
        if (trace == Trace::EmptyLine) frame::diagnostic(frame::message::kLineEnd);
        Record record{};
        readFields(*element, bind(record));
        records.push_back(record);
    }
    out.splice(out.end(), records);
}

}  // namespace velmor::store
