// Files named by the caller: reading only regular files, and replacing a file
// atomically and durably.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::platform {

// At most maxBytes from the start of the file at path, when path names a
// regular file that can be read; nothing otherwise. The file is opened without
// blocking, so a FIFO, a device or a directory is refused at once rather than
// holding the caller.
std::optional<std::string> readRegularFile(const char* path, size_t maxBytes);

// The whole file at path when path names a regular file of at most maxBytes
// that can be read; nothing otherwise. A larger file is refused by its size,
// before anything of it is read, or once it has grown past maxBytes while
// being read.
std::optional<std::string> readWholeRegularFile(const char* path, size_t maxBytes);

// Replaces the file at path with contents so that readers only ever see the
// old or the new text: a temporary file beside it, flushed to disk, renamed
// over it, and the directory flushed. A failed write (full disk, size limit,
// I/O error) or a file its owner made read-only leaves the old file as it was
// and returns false; so does a path that names something other than a regular
// file (a FIFO, a device, a directory), which is left as it is. The file keeps
// its mode; a symbolic link at path keeps pointing at the file it names, which
// is the one replaced. A crash at any moment leaves no temporary file that
// later saves do not clean up.
bool replaceFileDurably(const std::string& path, std::string_view contents);

}  // namespace velmor::platform
