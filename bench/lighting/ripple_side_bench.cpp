// Frames of the ripple, chase, twinkle and streak effects and of every side
// effect beside the baseline pass (registered in keyboard_effects_bench.cpp).
#include "lighting/frame_bench.h"

namespace lighting_bench {
namespace {

constexpr const char* kWaveModel = "Quorrin 87 HE";  // 51 wave LEDs, a 51-cell collision segment

// A press on every frame at a key that walks the grid: the slot table stays
// full, so 20 ripples run all the time (a press on a full table is free).
void keepTwentyRipples(int64_t frame) {
    CVelmorHid_keyClickedSendXY(static_cast<int32_t>(frame % 6), static_cast<int32_t>(frame * 5 % 22));
}

BENCHMARK_CAPTURE(keyboardFrame, led_chase_single, single(5));
BENCHMARK_CAPTURE(keyboardFrame, led_chase_multi, multi(5));
BENCHMARK_CAPTURE(keyboardFrame, row_ripple_single, single(7), keepTwentyRipples);
BENCHMARK_CAPTURE(keyboardFrame, row_ripple_multi_inward, multi(7, 1), keepTwentyRipples);
BENCHMARK_CAPTURE(keyboardFrame, ring_ripple_single, single(8), keepTwentyRipples);
BENCHMARK_CAPTURE(keyboardFrame, ring_ripple_multi_inward, multi(8, 1), keepTwentyRipples);
BENCHMARK_CAPTURE(keyboardFrame, twinkle_single, single(9));
BENCHMARK_CAPTURE(keyboardFrame, twinkle_multi, multi(9));
BENCHMARK_CAPTURE(keyboardFrame, auto_ripple_single, single(14));
BENCHMARK_CAPTURE(keyboardFrame, auto_ripple_multi, multi(14));
BENCHMARK_CAPTURE(keyboardFrame, row_streaks_single, single(15));
BENCHMARK_CAPTURE(keyboardFrame, row_streaks_multi, multi(15));
BENCHMARK_CAPTURE(keyboardFrame, burst_ripple_single, single(16), keepTwentyRipples);
BENCHMARK_CAPTURE(keyboardFrame, burst_ripple_multi, multi(16), keepTwentyRipples);

BENCHMARK_CAPTURE(sideFrame, side_static, single(0));
BENCHMARK_CAPTURE(sideFrame, side_breathing_single, single(1));
BENCHMARK_CAPTURE(sideFrame, side_breathing_multi, multi(1));
BENCHMARK_CAPTURE(sideFrame, side_wave_single, single(2), 60, kWaveModel);
BENCHMARK_CAPTURE(sideFrame, side_wave_multi, multi(2), 60, kWaveModel);
BENCHMARK_CAPTURE(sideFrame, side_collision_single, single(3), 60, kWaveModel);
BENCHMARK_CAPTURE(sideFrame, side_collision_multi, multi(3), 60, kWaveModel);
BENCHMARK_CAPTURE(sideFrame, side_collision_unknown_model, single(3), 60, "No Such Board");
BENCHMARK_CAPTURE(sideFrame, side_pulse_single, single(4));
BENCHMARK_CAPTURE(sideFrame, side_pulse_multi, multi(4));
BENCHMARK_CAPTURE(sideFrame, side_off, single(5));

}  // namespace
}  // namespace lighting_bench
