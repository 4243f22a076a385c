// One lighting frame and one store call as an application written in C++
// makes them: the same calls that velmor.LightingEngine.frame() and
// velmor.ProfileFile.light() make through ctypes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "velmorSdk.h"

namespace {

// A frame of the row ripple with a key pressed every 16 frames: the engine's
// step, then the colour of each of the 132 cells.
void lightingFrame(benchmark::State& state) {
    CVelmorLight_Init();
    ColorInfoDataStu config{};
    config.ledType = VELMOR_EFFECT_ROW_RIPPLE;
    config.ledModeR = 255;
    config.ledBgB = 40;
    CVelmorHid_SetKeyboardColorInfoDataStu(config, 104, "VMTN104", false);
    int64_t frame = 0;
    for (auto _ : state) {
        if (frame++ % 16 == 0) CVelmorHid_keyClickedSendXY(3, 8);
        CVelmorHid_keyboardLightColorRuning(nullptr);
        for (int32_t row = 0; row < VELMOR_GRID_ROWS; ++row) {
            for (int32_t column = 0; column < VELMOR_GRID_COLUMNS; ++column) {
                benchmark::DoNotOptimize(CVelmorHid_lightColorMix(row, column));
            }
        }
    }
}
BENCHMARK(lightingFrame);

// Reading one light item back from a one-profile file.
void storeLightRead(benchmark::State& state) {
    CVelmorXML_Init();
    char folder[] = "/tmp/velmor-bindings-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/profiles.xml";
    CVelmorXML_CreateXMLFile(path.c_str());
    CVelmorXML_CreateProFileXmlParentNode(path.c_str(), "1", "Gaming", 1);
    CVelmorXML_AddProFileLightInfoItem(path.c_str(), "1", 0, VELMOR_EFFECT_ROW_RIPPLE, 4, 3, 0, 170, 255, 0, 0, 0,
                                       0, 1, 1, 0);
    for (auto _ : state) {
        ColorInfoDataStu light{};
        benchmark::DoNotOptimize(
            CVelmorXML_SelectProfileColorDataInfo(path.c_str(), "1", 0, VELMOR_EFFECT_ROW_RIPPLE, &light));
        benchmark::DoNotOptimize(light);
    }
    unlink(path.c_str());
    rmdir(folder);
}
BENCHMARK(storeLightRead);

}  // namespace
