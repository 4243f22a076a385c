// The diagnostic output. Every diagnostic message of the library goes
// through diagnostic() or diagnosticBytes(), which send it where the
// application chose (velmor_SetDiagnosticOutput): by default to standard
// output, byte for byte as written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velmorSdk.h"

namespace velmor::frame {

// Every text the library writes as a diagnostic, as printf formats. None
// adds a line end beyond the ones it shows.
namespace message {
constexpr char kTimerError[] = "Error : %d";
constexpr char kIdentityField[] = "%s ";
constexpr char kKeyTablesBuilt[] = "------------------ *** Init over *** ---------------------";
constexpr char kKeyNamesReplaced[] = "------------------ *** Init over 002 *** ---------------------";
constexpr char kKeyMatrixReplaced[] = "------------------ *** Init over 003 *** ---------------------";
// The store's record search: each attribute visited, and the end of each
// element visited.
constexpr char kAttribute[] = "%s:%s ";
constexpr char kLineEnd[] = "\n";
constexpr char kMacroListHeading[] = "\n---------------- [SelectAllNodes] ----------------\n";
constexpr char kItemDeleted[] = "--------------DeleteItem delCondition;%s\n";
constexpr char kDeleteItemNotFound[] = "-------------- *** Not find [DeleteItem Node] *** --------------\n";
constexpr char kUpdateItemNotFound[] = "-------------- *** Not find [UpDateItem Node] *** --------------\n";
}  // namespace message

// One message, formatted as printf formats it.
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One message of raw device bytes, as the onboard conversions echo them.
void diagnosticBytes(const unsigned char* bytes, size_t count);

// Where the messages go from now on (a VelmorDiagnosticRoute); false, and no
// change, for an unknown route or the callback route without a callback.
bool routeDiagnostics(int32_t route, VelmorDiagnosticCallback callback, void* user);

}  // namespace velmor::frame
