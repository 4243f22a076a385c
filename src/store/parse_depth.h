// How deep TinyXML's parser would nest on a text, found without parsing it.
//
// The parser recurses once per element level, so a hostile file of a few
// hundred kilobytes of nested tags exhausts the stack. The document layer
// measures the depth first and treats a file that is too deep as malformed.
#pragma once

namespace velmor::store {

// The deepest element level that TinyXML's Parse reaches on the text (a
// NUL-terminated buffer as LoadFile hands it over), counting the element
// being read; the walk gives up, returning more than limit, once it passes
// limit. The text is read with the parser's own rules for names, attribute
// values, character references, encodings and the other kinds of markup, so
// the two always agree on where each element starts and ends.
int parseDepth(const char* text, int limit);

}  // namespace velmor::store
