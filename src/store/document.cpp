#include "store/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "store/durable_file.h"

namespace velmor::store {
namespace {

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
    bool loaded = tree.LoadFile(file, TIXML_DEFAULT_ENCODING);
    std::fclose(file);
    return loaded;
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
