// What the tool does differently on each operating system, one backend per
// system (platform/linux.cpp, platform/windows.cpp): who a device is, the
// handle a firmware upgrade goes through, stop requests during a transfer,
// terminals, files that replace others, and the simulated keyboards.
#pragma once

#include <optional>
#include <string>

#include "tool.h"
#include "velmorSdk.h"

namespace velmor::tool {

// Who a device is, as the operating system says: the USB vendor and product
// ids and the number of the USB interface.
struct NodeIdentity {
    int vid = 0;
    int pid = 0;
    int interfaceNumber = -1;
};

// The device node of a path as velmor list shows it: on Linux the hidraw
// node before the '#'; on Windows every listed path is a device of its own.
std::string nodeOf(const std::string& path);

// The node's identity as the system gives it, or nothing when there is none
// to check (a simulated node that the system does not describe). A node the
// system does not describe as a USB HID interface is a Failure (kNoKeyboard).
std::optional<NodeIdentity> systemIdentity(const std::string& node);

// A refusal (status 3) that rests on what the system said about a node.
Failure identityRefusal(const std::string& message);

// False when the user may not open the node; noPermission says what to do.
bool mayOpen(const std::string& node);
Failure noPermission(const std::string& node);

// The handle the firmware goes through, opened for reading and writing
// without asynchronous I/O on the node (the simulated node's own under the
// simulation); a Failure when it cannot be opened.
PlatformFileHandle openUpgradeHandle(const std::string& node);
void closeUpgradeHandle(PlatformFileHandle handle);

// From here on a reader that goes away makes writes fail instead of ending
// the tool.
void surviveClosedOutput();

// For the length of a transfer: a first stop request (a signal on Linux,
// Ctrl-C or Ctrl-Break on Windows) only warns; a second within
// kSecondStopSeconds ends the tool at once with status 9.
constexpr int kSecondStopSeconds = 5;
class StopRequestGuard {
public:
    StopRequestGuard();
    ~StopRequestGuard();
    StopRequestGuard(const StopRequestGuard&) = delete;
    StopRequestGuard& operator=(const StopRequestGuard&) = delete;
};

// The warning and the last words of the stop requests.
extern const char kFirstStopWarning[];
extern const char kStoppedMessage[];

// Makes a new file from `nameTemplate` (its trailing XXXXXX filled in
// place) that is to replace the file at `replaced`, with that file's
// permissions where the system has them; its descriptor, or -1 with errno.
int createReplacement(char* nameTemplate, const std::string& replaced);

// Replaces `to` by the complete file `from` in one step; false with errno.
bool replaceFile(const std::string& from, const std::string& to);

// Writes `bytes` into a new file at `path`: never over a file that is there
// and never through a symbolic link by that name. False when it cannot.
bool writeNewFile(const std::string& path, const std::string& bytes);

// A new, empty folder for temporary files; a Failure (kFileError) when none
// can be made.
std::string makeTemporaryFolder();

}  // namespace velmor::tool
