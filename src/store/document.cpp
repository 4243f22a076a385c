#include "store/document.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "store/parse_depth.h"

namespace velmor::store {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Turns the file into the text that TinyXML's LoadFile hands to the parser: up
// to the first NUL, with CR LF and lone CR read as LF; then the padding that
// keeps the parser's readers inside the buffer.
void makeParserText(std::string& text) {
    text.resize(std::strlen(text.c_str()));
    std::string::size_type read = text.find('\r');
    std::string::size_type write = read;
    while (read != std::string::npos && read < text.size()) {
        const char c = text[read++];
        if (c == '\r' && read < text.size() && text[read] == '\n') ++read;
        text[write++] = c == '\r' ? '\n' : c;
    }
    if (write != std::string::npos) text.resize(write);
    text.append(kParserPadding, '\0');
}

// Parses the file's text as TinyXML loads a file. A text beyond the parse
// bounds counts as malformed; the parser is handed exactly the bytes that were
// measured.
bool parse(TiXmlDocument& tree, std::string& text) {
    makeParserText(text);
    const std::size_t length = text.size() - kParserPadding;
    const ParseBounds bounds{Document::kDeepestNesting, Document::kMostAttributes};
    if (length == 0 || !parsesWithin(text.c_str(), length, bounds)) return false;
    // No store call asks where in the file a node stood; without the tab size
    // the parser skips counting rows and columns, a tenth of its time.
    tree.SetTabSize(0);
    tree.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !tree.Error();
}

// TinyXML's standard print that stops once it has grown past `largest`
// bytes: each visit goes on only while the text is within it.
class BoundedPrinter : public TiXmlPrinter {
public:
    explicit BoundedPrinter(std::size_t largest) : largest_(largest) {}
    bool whole() { return Size() <= largest_; }

    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* first) override {
        return TiXmlPrinter::VisitEnter(element, first) && whole();
    }
    bool VisitExit(const TiXmlElement& element) override { return TiXmlPrinter::VisitExit(element) && whole(); }
    bool Visit(const TiXmlDeclaration& node) override { return TiXmlPrinter::Visit(node) && whole(); }
    bool Visit(const TiXmlText& node) override { return TiXmlPrinter::Visit(node) && whole(); }
    bool Visit(const TiXmlComment& node) override { return TiXmlPrinter::Visit(node) && whole(); }
    bool Visit(const TiXmlUnknown& node) override { return TiXmlPrinter::Visit(node) && whole(); }

private:
    std::size_t largest_;
};

}  // namespace

Document::Document(const char* path) : path_(path == nullptr ? "" : path) {
    // Only a regular file is read: a directory or a pipe at the path counts as
    // no file. TinyXML keeps what it parsed before an error; such a partial
    // tree must never be written back over the file.
    std::optional<std::string> file = platform::readWholeRegularFile(path, kLargestFile);
    byteOrderMark_ = file && file->compare(0, 3, kByteOrderMark) == 0;
    usable_ = file && parse(tree_, *file);
    if (!usable_) report(Result::NoFile);
}

Document::Document(const char* path, NewFile) : path_(path == nullptr ? "" : path), usable_(true) {
    tree_.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
}

Result Document::save() {
    if (!usable_ || path_.empty()) return report(Result::NoFile);
    const std::size_t mark = byteOrderMark_ ? std::strlen(kByteOrderMark) : 0;
    BoundedPrinter printer(kLargestFile - mark);
    tree_.Accept(&printer);
    if (!printer.whole()) return report(Result::NotWritten);
    std::string_view text(printer.CStr(), printer.Size());
    bool written = byteOrderMark_ ? platform::replaceFileDurably(path_, kByteOrderMark + std::string(text))
                                  : platform::replaceFileDurably(path_, text);
    return report(written ? Result::Done : Result::NotWritten);
}

}  // namespace velmor::store
