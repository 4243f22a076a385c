#include "store/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "store/durable_file.h"
#include "store/parse_depth.h"

namespace velmor::store {
namespace {

// The whole file as it is now (it may have grown since it was opened).
std::string readAll(std::FILE* file, off_t expectedSize) {
    std::string text;
    text.reserve(static_cast<std::size_t>(expectedSize));
    char chunk[1 << 14];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    return text;
}

// Parses text as TinyXML loads a file. A text nested too deeply for the
// parser's recursion counts as malformed; the parser is handed exactly the
// bytes that were measured.
bool parse(TiXmlDocument& tree, std::string& text) {
    if (text.empty() || parseDepth(text.c_str(), Document::kDeepestNesting) > Document::kDeepestNesting) return false;
    std::FILE* memory = fmemopen(text.data(), text.size(), "rb");
    if (memory == nullptr) return false;
    bool loaded = tree.LoadFile(memory, TIXML_DEFAULT_ENCODING);
    std::fclose(memory);
    return loaded;
}

// Reads only regular files: a directory or a pipe at the path counts as no
// file rather than being handed to the parser (or blocking the call).
bool loadRegularFile(TiXmlDocument& tree, const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    std::FILE* file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        close(fd);
        return false;
    }
    std::string text = readAll(file, st.st_size);
    bool readFully = std::ferror(file) == 0;
    std::fclose(file);
    return readFully && parse(tree, text);
}

}  // namespace

Document::Document(const char* path) : path_(path == nullptr ? "" : path) {
    // TinyXML keeps what it parsed before an error; such a partial tree must
    // never be written back over the file.
    usable_ = path != nullptr && loadRegularFile(tree_, path);
}

Document::Document(const char* path, NewFile) : path_(path == nullptr ? "" : path), usable_(true) {
    tree_.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
}

bool Document::save() {
    if (!usable_ || path_.empty()) return false;
    return replaceFileDurably(path_, [this](std::FILE* file) { return tree_.SaveFile(file); });
}

}  // namespace velmor::store
