// One store file loaded into a TinyXML tree for the length of one call.
//
// Every store export works the same way: load the file, find what it needs
// under the root, read or change it, and when it changed something save the
// whole tree once. Several changes may be made before that one save.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string>

#include "store/result.h"

namespace velmor::store {

class Document {
public:
    // Bounds far above any store file, past which a file counts as malformed
    // without being parsed (or, past the size, read), so that a hostile file
    // can neither exhaust the stack or memory nor hold the caller. Store files
    // nest a few levels, their elements carry at most a few dozen attributes,
    // and the largest is about a megabyte. The parser recurses once per level
    // and walks up to the document from every element it makes; it looks each
    // attribute up among its element's earlier ones.
    static constexpr int kDeepestNesting = 16;
    static constexpr int kMostAttributes = 128;
    static constexpr std::size_t kLargestFile = std::size_t{3} << 20;

    // Loads the file with TinyXML's encoding detection. A missing, unreadable,
    // empty, malformed or oversized file gives a document without a root, and
    // is reported as Result::NoFile to the call under way.
    explicit Document(const char* path);

    struct NewFile {};
    // A new document holding only the declaration (version "1.0", encoding
    // "UTF-8"); the file at path is not read.
    Document(const char* path, NewFile);

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The first element of the document, whatever its name; null when the
    // file could not be used.
    TiXmlElement* root() { return usable_ ? tree_.RootElement() : nullptr; }

    // Where a new root element goes (for new files).
    TiXmlNode& tree() { return tree_; }

    // Writes TinyXML's standard print of the tree (with the byte-order mark
    // when the loaded file had one) atomically and durably over the file.
    // A document whose file could not be used is never written, nor a print
    // larger than kLargestFile, which the store could not read back (each
    // level of nesting indents every line under it by four spaces). Done, or
    // NoFile for a document that could not be used, or NotWritten; reported.
    Result save();

private:
    std::string path_;
    TiXmlDocument tree_;
    bool usable_ = false;
    bool byteOrderMark_ = false;
};

}  // namespace velmor::store
