#include "store/document.h"

#include <limits>
#include <optional>

#include "device/platform/platform.h"
#include "store/parse_depth.h"

namespace velmor::store {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The text as TinyXML's LoadFile hands it to the parser: up to the first NUL,
// with CR LF and lone CR read as LF; then the padding that keeps its readers
// inside the buffer.
std::string parserText(const std::string& file) {
    std::string text;
    text.reserve(file.size() + kParserPadding);
    for (std::size_t i = 0; i < file.size() && file[i] != '\0'; ++i) {
        if (file[i] != '\r') {
            text += file[i];
            continue;
        }
        text += '\n';
        if (i + 1 < file.size() && file[i + 1] == '\n') ++i;
    }
    return text;
}

// Parses the file's text as TinyXML loads a file. A text nested too deeply for
// the parser's recursion counts as malformed; the parser is handed exactly the
// bytes that were measured.
bool parse(TiXmlDocument& tree, const std::string& file) {
    std::string text = parserText(file);
    const std::size_t length = text.size();
    text.append(kParserPadding, '\0');
    if (length == 0 || parseDepth(text.c_str(), length, Document::kDeepestNesting) > Document::kDeepestNesting) {
        return false;
    }
    tree.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !tree.Error();
}

}  // namespace

Document::Document(const char* path) : path_(path == nullptr ? "" : path) {
    // Only a regular file is read: a directory or a pipe at the path counts as
    // no file. TinyXML keeps what it parsed before an error; such a partial
    // tree must never be written back over the file.
    std::optional<std::string> file = device::platform::readRegularFile(path, std::numeric_limits<size_t>::max());
    usable_ = file && parse(tree_, *file);
    byteOrderMark_ = usable_ && file->compare(0, 3, kByteOrderMark) == 0;
}

Document::Document(const char* path, NewFile) : path_(path == nullptr ? "" : path), usable_(true) {
    tree_.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
}

bool Document::save() {
    if (!usable_ || path_.empty()) return false;
    TiXmlPrinter printer;
    tree_.Accept(&printer);
    std::string text = byteOrderMark_ ? kByteOrderMark : "";
    text.append(printer.CStr(), printer.Size());
    return device::platform::replaceFileDurably(path_, text);
}

}  // namespace velmor::store
