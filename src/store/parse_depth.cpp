#include "store/parse_depth.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace velmor::store {
namespace {

// The parser's character rules, which its base class keeps protected.
struct Rules : TiXmlBase {
    using TiXmlBase::IsAlpha;
    using TiXmlBase::IsAlphaNum;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

// A document used only for the parser's own choice of node at a '<'.
class NodeFactory : public TiXmlDocument {
public:
    std::unique_ptr<TiXmlNode> nodeAt(const char* p, TiXmlEncoding encoding) {
        return std::unique_ptr<TiXmlNode>(Identify(p, encoding));
    }
};

bool startsWithByteOrderMark(const char* p) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    return bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// The encoding that a declaration at document level sets for the rest.
TiXmlEncoding declaredEncoding(const TiXmlDeclaration& declaration) {
    const char* name = declaration.Encoding();
    bool utf8 = *name == '\0' || Rules::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                Rules::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN);
    return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
}

class Walk {
public:
    Walk(TiXmlEncoding encoding, int mostAttributes) : encoding_(encoding), mostAttributes_(mostAttributes) {}

    // Whether the walk gave up at an element with too many attributes.
    bool tooManyAttributes() const { return tooManyAttributes_; }

    int measure(const char* p, const char* end, int limit) {
        int deepest = 0;
        p = Rules::SkipWhiteSpace(p, encoding_);
        while (p != nullptr && p < end && *p != '\0' && deepest <= limit) {
            const bool inElement = !endTags_.empty();
            if (*p != '<') {
                if (!inElement) break;  // the parser takes no text outside elements
                p = text_.Parse(p, nullptr, encoding_);
            } else if (inElement && Rules::StringEqual(p, "</", false, encoding_)) {
                p = endTag(p);
            } else if (Rules::IsAlpha(static_cast<unsigned char>(p[1]), encoding_) || p[1] == '_') {
                deepest = std::max(deepest, static_cast<int>(endTags_.size()) + 1);
                p = startTag(p);
            } else {
                p = otherNode(p, inElement);
            }
            if (p != nullptr) p = Rules::SkipWhiteSpace(p, encoding_);
        }
        return deepest;
    }

private:
    // An element's start tag from its '<': the name, then attributes up to
    // '>' (content follows) or "/>". Null where the parser stops, or where the
    // element has more attributes than the walk takes.
    const char* startTag(const char* p) {
        p = readName(Rules::SkipWhiteSpace(p + 1, encoding_), name_);
        int attributes = 0;
        while (p != nullptr && *p != '\0') {
            p = skipWhiteSpace(p);
            if (p == nullptr) return nullptr;  // the text ends inside the tag
            if (*p == '/') return p[1] == '>' ? p + 2 : nullptr;
            if (*p == '>') {
                endTags_.push_back("</" + name_);
                return p + 1;
            }
            if (++attributes > mostAttributes_) {
                tooManyAttributes_ = true;
                return nullptr;
            }
            p = attribute(p);
        }
        return nullptr;
    }

    // One attribute. The usual name="value" with a value of plain ASCII is
    // skipped here: the parser reads such a value a byte at a time up to the
    // closing quote. Anything else is read by the parser's own attribute.
    const char* attribute(const char* p) {
        const char* end = readName(p, attributeName_);
        if (end != nullptr && end[0] == '=' && (end[1] == '"' || end[1] == '\'')) {
            const char quote = end[1];
            const char* value = end + 2;
            while (*value != quote && *value != '\0' && *value != '&' && static_cast<unsigned char>(*value) < 0x80) {
                ++value;
            }
            if (*value == quote) return value + 1;
        }
        return attribute_.Parse(p, nullptr, encoding_);
    }

    // The parser's ReadName. A name of ASCII letters, digits and "_-.:" is
    // read here, asking the parser only about the character that ends it
    // (letters and digits are such in every locale).
    const char* readName(const char* p, std::string& name) const {
        if (asciiLetter(*p) || *p == '_') {
            const char* end = p + 1;
            while (asciiLetter(*end) || asciiDigit(*end) || *end == '_' || *end == '-' || *end == '.' || *end == ':') {
                ++end;
            }
            if (!Rules::IsAlphaNum(static_cast<unsigned char>(*end), encoding_)) {
                name.assign(p, end);
                return end;
            }
        }
        return Rules::ReadName(p, &name, encoding_);
    }

    // The parser's SkipWhiteSpace; the usual single blank before a name is
    // passed here (no locale counts a letter or digit as space).
    const char* skipWhiteSpace(const char* p) const {
        if (p[0] == ' ' && (asciiLetter(p[1]) || asciiDigit(p[1]))) return p + 1;
        return Rules::SkipWhiteSpace(p, encoding_);
    }

    static bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool asciiDigit(char c) { return c >= '0' && c <= '9'; }

    // The end tag of the innermost element; null when it is another's.
    const char* endTag(const char* p) {
        const std::string& expected = endTags_.back();
        if (!Rules::StringEqual(p, expected.c_str(), false, encoding_)) return nullptr;
        p = Rules::SkipWhiteSpace(p + expected.size(), encoding_);
        if (p == nullptr || *p != '>') return nullptr;
        endTags_.pop_back();
        return p + 1;
    }

    // Declarations, comments, character data and unknown markup, read by the
    // parser's own nodes.
    const char* otherNode(const char* p, bool inElement) {
        std::unique_ptr<TiXmlNode> node = factory_.nodeAt(p, encoding_);
        if (node == nullptr) return nullptr;
        p = node->Parse(p, nullptr, encoding_);
        if (!inElement && encoding_ == TIXML_ENCODING_UNKNOWN && node->ToDeclaration() != nullptr) {
            encoding_ = declaredEncoding(*node->ToDeclaration());
        }
        return p;
    }

    TiXmlEncoding encoding_;
    const int mostAttributes_;
    bool tooManyAttributes_ = false;
    std::vector<std::string> endTags_;  // of the elements whose content is being read
    std::string name_;
    std::string attributeName_;
    TiXmlAttribute attribute_;
    TiXmlText text_{""};
    NodeFactory factory_;
};

TiXmlEncoding startEncoding(const char* text) {
    return startsWithByteOrderMark(text) ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN;
}

}  // namespace

int parseDepth(const char* text, std::size_t length, int limit) {
    if (text == nullptr) return 0;
    return Walk(startEncoding(text), INT_MAX).measure(text, text + length, limit);
}

bool parsesWithin(const char* text, std::size_t length, ParseBounds bounds) {
    if (text == nullptr) return true;
    Walk walk(startEncoding(text), bounds.mostAttributes);
    return walk.measure(text, text + length, bounds.deepestNesting) <= bounds.deepestNesting &&
           !walk.tooManyAttributes();
}

}  // namespace velmor::store
