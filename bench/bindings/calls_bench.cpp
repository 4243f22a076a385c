// One lighting frame and one store call as an application written in C++
// makes them: the calls that the Python package and the Node module make for
// a frame (the 133 calls of before, and the C form in one call) and for
// velmor.ProfileFile.light().
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "velmorSdk.h"

namespace {

// The frames every binding benchmark shows: the row ripple with a key
// pressed every 16 frames.
constexpr int kFramesPerPress = 16;

void startRowRipple() {
    CVelmorLight_Init();
    ColorInfoDataStu config{};
    config.ledType = VELMOR_EFFECT_ROW_RIPPLE;
    config.ledModeR = 255;
    config.ledBgB = 40;
    CVelmorHid_SetKeyboardColorInfoDataStu(config, 104, "VMTN104", false);
}

// The engine's step, then the colour of each of the 132 cells: 133 calls.
void lightingFrame(benchmark::State& state) {
    startRowRipple();
    int64_t frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerPress == 0) CVelmorHid_keyClickedSendXY(3, 8);
        CVelmorHid_keyboardLightColorRuning(nullptr);
        for (int32_t row = 0; row < VELMOR_GRID_ROWS; ++row) {
            for (int32_t column = 0; column < VELMOR_GRID_COLUMNS; ++column) {
                benchmark::DoNotOptimize(CVelmorHid_lightColorMix(row, column));
            }
        }
    }
}
BENCHMARK(lightingFrame);

// The same frame through the C form, in one call.
void lightingFrameInOneCall(benchmark::State& state) {
    startRowRipple();
    LightColor colours[VELMOR_GRID_CELLS];
    int64_t frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerPress == 0) CVelmorHid_keyClickedSendXY(3, 8);
        benchmark::DoNotOptimize(velmor_KeyboardFrame(colours, VELMOR_GRID_CELLS));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(lightingFrameInOneCall);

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
