// How deep TinyXML's parser would nest on a text, and how many attributes
// its elements carry, found without parsing it.
//
// The parser recurses once per element level, so a hostile file of a few
// hundred kilobytes of nested tags exhausts the stack; one element with tens
// of thousands of attributes holds it for minutes. The document layer
// measures the text first and treats a file beyond its bounds as malformed.
#pragma once

#include <cstddef>

namespace velmor::store {

// TinyXML's readers of a multi-byte character or an entity can step over the
// text's terminating NUL by a few bytes. Text handed to the parser (or to the
// walk below) is followed by this many NULs, so that such a step lands on a
// NUL inside the buffer rather than beyond it.
constexpr std::size_t kParserPadding = 16;

// The deepest element level that TinyXML's Parse reaches on the first length
// bytes of text (followed by kParserPadding NULs), counting the element being
// read; the walk gives up, returning more than limit, once it passes limit,
// and never reads past the padding whatever position a reader hands back. The text is read with the parser's own rules for names, attribute
// values, character references, encodings and the other kinds of markup, so
// the two always agree on where each element starts and ends.
int parseDepth(const char* text, std::size_t length, int limit);

// What the document layer lets the parser take on: nesting no deeper than
// deepestNesting, and no element with more than mostAttributes attributes
// (the parser looks each attribute up among the element's earlier ones, so
// its time grows with the square of their number).
struct ParseBounds {
    int deepestNesting;
    int mostAttributes;
};

// Whether TinyXML's Parse stays within the bounds on the first length bytes
// of text (followed by kParserPadding NULs), read as parseDepth reads them.
bool parsesWithin(const char* text, std::size_t length, ParseBounds bounds);

}  // namespace velmor::store
