// Initialises the three families and prints what the library knows: its
// version, the supported keyboards, the keyboard models, the attached
// keyboards and the built-in key table that the store family uses.
#include <cstdio>

#include "keytables/builtin_keys.h"
#include "velmorSdk.h"

int main() {
    // The array has room for 16 characters and the terminating null.
    char version[17];
    CVelmorSDK_VersionStr(version);
    std::printf("velmorSdk %s\n", version);

    // A failed start is only reported; the demo goes on with the remaining steps and still returns
    // 0.
    if (CVelmorHid_Init() != 0) std::printf("HID access could not be started\n");
    CVelmorLight_Init();
    CVelmorXML_Init();
    std::printf("\n");

    std::list<SupportInfoStu> supported;
    CVelmorHid_GetSupportInfoList(supported);
    std::printf("\nSupported keyboards (%zu):\n", supported.size());
    for (const SupportInfoStu& row : supported) {
        // The width of 24 pads shorter names to line up the last column; a longer name is printed
        // whole and shifts it.
        std::printf("  %s:%s  %-24s added %s\n", row.Vid, row.Pid, row.nucName, row.addTime);
    }

    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    std::printf("\nKeyboard models (%zu):\n", models.size());
    // A std::map iterates in key order, so the models are listed sorted by name.
    for (const auto& [name, model] : models) {
        std::printf("  %-10s %-16s %3d keys, %d x %d\n", name.c_str(), model.likeName, model.keyNum,
                    model.SizeWidth, model.SizeHeight);
    }

    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);
    std::printf("\nAttached supported keyboards (%zu):\n", paths.size());
    for (const std::string& path : paths) std::printf("  %s\n", path.c_str());

    std::printf("\nKey table (row, column: code name):\n");
    for (int row = 0; row < velmor::state::kMatrixRows; ++row) {
        for (int column = 0; column < velmor::state::kMatrixColumns; ++column) {
            const velmor::keytables::NamedKey& key = velmor::keytables::builtInMatrix[row][column];
            // A null name marks a cell without a key. It is skipped, since printf must not be
            // given a null pointer for %s.
            if (key.name != nullptr) std::printf("  %d,%2d: %4d %s\n", row, column, key.code, key.name);
        }
    }
    // These keys have no row or column in the matrix, so dashes take their place. Their names are
    // printed without a null check, so each entry needs one.
    for (const velmor::keytables::NamedKey& key : velmor::keytables::extraKeys) {
        std::printf("  -, -: %4d %s\n", key.code, key.name);
    }
    return 0;
}
