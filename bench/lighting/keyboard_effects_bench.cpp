// Frames of the configuration, breathing, wave, reactive and meter effects
// beside the baseline pass.
#include "lighting/frame_bench.h"

namespace lighting_bench {
namespace {

// A press every second frame, walking over the grid, keeps dozens of cells
// fading at once.
void pressKeys(int64_t frame) {
    if (frame % 2 == 0) {
        const int64_t key = frame / 2;
        CVelmorHid_keyClickedSendXY(static_cast<int32_t>(key % 6), static_cast<int32_t>(key * 7 % 22));
    }
}

// A quick burst of presses every 16 frames keeps the bar high.
void typeInBursts(int64_t frame) {
    if (frame % 16 < 6) {
        CVelmorHid_keyClickedSendXY(0, 0);
    }
}

void measure(int64_t frame) {
    if (frame % 8 == 0) {
        CVelmorHid_HardwareSensingStatus(static_cast<int32_t>(frame / 8 % 7));
    }
}

BENCHMARK(baselineFrame);
BENCHMARK_CAPTURE(keyboardFrame, static_light, single(0));
BENCHMARK_CAPTURE(keyboardFrame, breathing_single, single(1));
BENCHMARK_CAPTURE(keyboardFrame, breathing_multi, multi(1));
BENCHMARK_CAPTURE(keyboardFrame, gradient_wave_single, single(2));
BENCHMARK_CAPTURE(keyboardFrame, gradient_wave_multi, multi(2));
BENCHMARK_CAPTURE(keyboardFrame, pulse_single, single(3));
BENCHMARK_CAPTURE(keyboardFrame, pulse_multi, multi(3));
BENCHMARK_CAPTURE(keyboardFrame, pattern_wave_single, single(4));
BENCHMARK_CAPTURE(keyboardFrame, pattern_wave_multi, multi(4, 1));
BENCHMARK_CAPTURE(keyboardFrame, reactive_key_single, single(6), pressKeys);
BENCHMARK_CAPTURE(keyboardFrame, reactive_key_multi, multi(6), pressKeys);
BENCHMARK_CAPTURE(keyboardFrame, reactive_cross_single, single(11), pressKeys);
BENCHMARK_CAPTURE(keyboardFrame, reactive_cross_multi, multi(11), pressKeys);
BENCHMARK_CAPTURE(keyboardFrame, key_meter, multi(12), typeInBursts);
BENCHMARK_CAPTURE(keyboardFrame, sensing_meter, multi(102), measure);

}  // namespace
}  // namespace lighting_bench
