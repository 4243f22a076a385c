// Finding record elements, sections and items.
#pragma once

#include <tinyxml.h>

#include <cstdint>

namespace velmor::store {

// The child elements of an element in document order (none for null), or
// only those of one name, for range-for loops. The element in hand may be
// removed: the walk goes on with the one that followed it.
class ChildElements {
public:
    class Iterator {
    public:
        Iterator(TiXmlElement* element, const char* name)
            : element_(element), name_(name), next_(following(element)) {}
        TiXmlElement* operator*() const { return element_; }
        Iterator& operator++() {
            element_ = next_;
            next_ = following(element_);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return element_ != other.element_; }

    private:
        TiXmlElement* following(TiXmlElement* element) const {
            if (element == nullptr) return nullptr;
            return name_ == nullptr ? element->NextSiblingElement() : element->NextSiblingElement(name_);
        }
        TiXmlElement* element_;
        const char* name_;
        TiXmlElement* next_;
    };
    // Every child element of parent, or those named `name`.
    ChildElements(const TiXmlNode* parent, const char* name = nullptr) : name_(name), first_(firstOf(parent, name)) {}
    Iterator begin() const { return Iterator(first_, name_); }
    Iterator end() const { return Iterator(nullptr, name_); }

private:
    static TiXmlElement* firstOf(const TiXmlNode* parent, const char* name) {
        if (parent == nullptr) return nullptr;
        TiXmlNode* node = const_cast<TiXmlNode*>(parent);
        return name == nullptr ? node->FirstChildElement() : node->FirstChildElement(name);
    }
    const char* name_;
    TiXmlElement* first_;
};

inline ChildElements children(const TiXmlNode* parent) { return ChildElements(parent); }

// The elements that hold a section's, a list's or a set's records: its `item`
// children. Anything else an application or a hand may have put there is no
// record.
inline ChildElements items(const TiXmlNode* parent) { return ChildElements(parent, "item"); }

// The first child element named `name`: a section of a record, or an element
// of a section. Null when parent is null or nothing has that name.
TiXmlElement* child(const TiXmlNode* parent, const char* name);

// What a lookup writes to standard output while it searches.
enum class Trace {
    Quiet,
    EmptyLine,   // one end of line per element visited, the match included
    Attributes,  // per element visited: "name:value " for each attribute
                 // visited (up to and including the match), then an end of line
};

// Which attribute makes an element the one looked for. Texts compare byte for
// byte and case-sensitively; numbers compare the atoi value of the attribute.
class Match {
public:
    // Any attribute, whatever its name, whose value is `value`.
    static Match anyValue(const char* value) { return Match(nullptr, value, 0, false); }
    // The attribute `name`, whose value is `value`.
    static Match attribute(const char* name, const char* value) { return Match(name, value, 0, false); }
    // The attribute `name`, whose atoi value is `value`.
    static Match number(const char* name, int32_t value) { return Match(name, nullptr, value, true); }

    // The attribute of element that makes it match, walking its attributes in
    // stored order; null when none does. A null text matches nothing.
    const TiXmlAttribute* in(const TiXmlElement& element, Trace trace = Trace::Quiet) const;

private:
    Match(const char* name, const char* text, int32_t number, bool numeric)
        : name_(name), text_(text), number_(number), numeric_(numeric) {}
    bool matches(const TiXmlAttribute& attribute) const;

    const char* name_;
    const char* text_;
    int32_t number_;
    bool numeric_;
};

// Writes each attribute of element as "name:value " up to and including
// last (every one when last is null), then an end of line.
void traceAttributes(const TiXmlElement& element, const TiXmlAttribute* last = nullptr);

// The first of the elements that matches, in document order (a parent stands
// for all its child elements); null when there are none or none matches. The
// search stops at the first match.
TiXmlElement* findChild(const ChildElements& elements, const Match& match, Trace trace = Trace::Quiet);

}  // namespace velmor::store
