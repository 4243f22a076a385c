// C forms of the key name table and the side light configuration.
#include <cstring>
#include <map>
#include <string>

#include "c_interface/c_form.h"
#include "frame/frame.h"

using velmor::frame::lightingEnabled;
using velmor::frame::storeEnabled;
namespace c = velmor::c_interface;

extern "C" {

VELMOR_API int32_t velmor_KeyboardKeyCodeAndCharacterListMapInit(const VelmorKeyName* names, int32_t count) {
    return c::run(storeEnabled, c::validInput(names, count), nullptr, [&] {
        std::map<int32_t, std::string> table;
        for (int32_t i = 0; i < count; ++i) {
            // When a key code occurs twice, emplace keeps the first name. strnlen stops at the
            // array's end, so a name that fills keyChar needs no terminator.
            table.emplace(names[i].keyCode,
                          std::string(names[i].keyChar, strnlen(names[i].keyChar, sizeof names[i].keyChar)));
        }
        // Reached only with the whole table built; if memory runs out earlier, run returns a
        // status and the twin is not called.
        CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(std::move(table));
        return VELMOR_STATUS_OK;
    });
}

VELMOR_API int32_t velmor_SetSideColorInfoDataStu(ColorInfoDataStu config, const int32_t* sideLeds, int32_t count) {
    return c::run(lightingEnabled, c::validInput(sideLeds, count), nullptr, [&] {
        // The LEDs are copied into a list first; count 0 passes an empty one.
        CVelmorHid_SetSideColorInfoDataStu(config, 0, c::listOf(sideLeds, count));
        return VELMOR_STATUS_OK;
    });
}

}  // extern "C"
