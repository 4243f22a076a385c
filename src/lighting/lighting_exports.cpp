// The lighting family's exports.
#include "frame/frame.h"
#include "frame/status.h"
#include "lighting/colour_mix.h"
#include "lighting/effects/sensing_meter.h"
#include "lighting/keyboard_frame.h"
#include "lighting/light_config.h"
#include "lighting/tables/palettes.h"
#include "velmorSdk.h"

using velmor::frame::exportCall;
using velmor::frame::lightingEnabled;
namespace lighting = velmor::lighting;

extern "C" {

VELMOR_API int32_t CVelmorLight_Init() {
    return exportCall(true, 0, [] {
        lightingEnabled = true;
        return 0;
    });
}

VELMOR_API void CVelmorHid_SetKeyboardColorInfoDataStu(ColorInfoDataStu config, int32_t keyCount,
                                                       const char* modelName, bool sideLightOn) {
    exportCall(lightingEnabled, [&] { lighting::setKeyboardConfig(config, keyCount, modelName, sideLightOn); });
}

VELMOR_API void CVelmorHid_SetKeyboardColorInfoDataStuHaveChanged(ColorInfoDataStu config) {
    exportCall(lightingEnabled, [&] { lighting::changeKeyboardConfig(config); });
}

VELMOR_API void CVelmorHid_SetSideColorInfoDataStu(ColorInfoDataStu config, int32_t, std::list<int32_t> sideLeds) {
    exportCall(lightingEnabled, [&] { lighting::setSideConfig(config, sideLeds); });
}

VELMOR_API void CVelmorHid_SetSideColorInfoDataStuHaveChanged(ColorInfoDataStu config) {
    exportCall(lightingEnabled, [&] { lighting::changeSideConfig(config); });
}

VELMOR_API void CVelmorHid_keyboardLightColorRuning(LightFrameCallback frame) {
    exportCall(lightingEnabled, [&] { lighting::runKeyboardFrame(frame); });
}

VELMOR_API LightColor CVelmorHid_lightColorMix(int32_t row, int32_t column) {
    return exportCall(lightingEnabled, lighting::kBlack, [&] { return lighting::mixKeyboardCell(row, column); });
}

VELMOR_API int32_t CVelmorHid_keyClickedSendXY(int32_t row, int32_t column) {
    return exportCall(lightingEnabled, -1, [&] { return lighting::pressKey(row, column); });
}

VELMOR_API int32_t CVelmorHid_HardwareSensingStatus(int32_t level) {
    return exportCall(lightingEnabled, -1, [&] {
        lighting::sensingMeter::show(level);
        return 0;
    });
}

}  // extern "C"
