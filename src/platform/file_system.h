// The few file-system calls in which the platforms differ; the durable save
// (durable_save.cpp) is written once over them. A directory is given as the
// start of a path, up to and including its last separator: "" is the
// current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::platform::file_system {

// The characters that end a directory in a path.
extern const char kSeparators[];

// The file a symbolic link at path names; path itself otherwise.
std::string resolveLink(const std::string& path);

// Whether path is a file its owner made read-only.
bool isReadOnly(const std::string& path);

// Whether something other than a regular file (a FIFO, a device, a
// directory) is at path; false when nothing is there.
bool holdsOtherThanRegularFile(const std::string& path);

using ProcessId = unsigned long;
ProcessId currentProcess();
// Whether the process has ended for certain; a process that may still run
// has not.
bool processHasEnded(ProcessId process);

// The names in the directory that begin with prefix.
std::vector<std::string> namesStartingWith(const std::string& directory, const std::string& prefix);
void removeFile(const std::string& path);

// What a file that replaces the one at path takes over from it (its mode,
// or its attributes); nothing when no file is there.
std::optional<unsigned long> keptProperties(const std::string& path);

enum class Written { Done, NameTaken, Failed };
// Creates the file `name`, which must not exist yet, with `kept`, writes
// contents into it, flushes it to disk and closes it. A failure leaves no
// file behind.
Written writeNewFile(const std::string& name, std::string_view contents, const std::optional<unsigned long>& kept);

// Moves the file over target in one step, durably.
bool moveOver(const std::string& from, const std::string& target);
// Flushes the directory's list of names, where the platform has one to flush.
void flushDirectory(const std::string& directory);

}  // namespace velmor::platform::file_system
