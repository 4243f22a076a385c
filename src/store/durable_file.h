// Replacing a file so that readers only ever see the old or the new text.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace velmor::store {

// Writes the new text through `write` into a temporary file beside `path`,
// flushes it to disk, renames it over `path` and flushes the directory. A
// failed write (full disk, size limit, I/O error) leaves the old file as it
// was and returns false. A symbolic link at `path` keeps pointing at the file
// it names, which is the one replaced.
bool replaceFileDurably(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace velmor::store
