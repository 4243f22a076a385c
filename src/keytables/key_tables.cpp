#include <algorithm>

#include "frame/diagnostics.h"
#include "frame/frame.h"
#include "frame/key_tables.h"
#include "frame/status.h"
#include "keytables/builtin_keys.h"
#include "velmorSdk.h"

namespace velmor::keytables {

namespace {

void loadBuiltInTables() {
    // Drops names left by an earlier replacement, whose codes the built-in layout might not
    // overwrite.
    frame::keyNameTable.clear();
    for (int row = 0; row < frame::kMatrixRows; ++row) {
        for (int column = 0; column < frame::kMatrixColumns; ++column) {
            const NamedKey& key = builtInMatrix[row][column];
            frame::keyMatrix[row * frame::kMatrixColumns + column] = key.code;
            // An empty position still writes 0 to the matrix but adds no name, so code 0 gets no
            // entry.
            if (key.name != nullptr) frame::keyNameTable[key.code] = key.name;
        }
    }
    for (const NamedKey& key : extraKeys) frame::keyNameTable[key.code] = key.name;
}

}  // namespace

}  // namespace velmor::keytables

using velmor::frame::diagnostic;
using velmor::frame::exportCall;
namespace message = velmor::frame::message;
using velmor::frame::storeEnabled;

extern "C" {

VELMOR_API int32_t CVelmorXML_Init() {
    return exportCall(true, 0, [] {
        storeEnabled = true;
        velmor::keytables::loadBuiltInTables();
        diagnostic(message::kKeyTablesBuilt);
        return 0;
    });
}

VELMOR_API void CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(std::map<int32_t, std::string> table) {
    exportCall(storeEnabled, [&] {
        velmor::frame::keyNameTable = std::move(table);
        diagnostic(message::kKeyNamesReplaced);
    });
}

VELMOR_API void CVelmorXML_KeyboardKeyCodeMatrixInit(const int32_t* matrix) {
    exportCall(storeEnabled, [&] {
        if (!velmor::frame::validArguments(matrix != nullptr)) return;
        std::copy(matrix, matrix + velmor::frame::kMatrixCells, velmor::frame::keyMatrix);
        diagnostic(message::kKeyMatrixReplaced);
    });
}

}  // extern "C"
