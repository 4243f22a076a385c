// Shared pieces of the lighting frame benchmarks: the baseline pass, the
// per-effect frame runners and the allocation check.
//
// Register an effect with, for instance,
//   BENCHMARK_CAPTURE(keyboardFrame, breathing_single, Config{1, {255, 0, 0}});
// and an optional FrameFeed that presses keys (or sets a measurement) to keep
// the effect busy.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <list>

#include "lighting/light_records.h"

namespace lighting_bench {

using lighting_test::Config;
using lighting_test::record;

// The configurations the benchmarks run: one effect type in single-colour or
// multicolour mode.
constexpr LightColor kBenchMode = {255, 80, 0};
constexpr LightColor kBenchBackground = {0, 0, 60};
inline Config single(int32_t type, int32_t direction = 0) { return {type, kBenchMode, kBenchBackground, direction, 0}; }
inline Config multi(int32_t type, int32_t direction = 0) { return {type, kBenchMode, kBenchBackground, direction, 1}; }

// Calls of the global operator new so far, counted by allocation_counter.cpp.
std::size_t allocationCount();

// Run before frame number `frame` of a benchmark, inside the timed loop.
using FrameFeed = void (*)(int64_t frame);

// What the application's callback does at the least: look at the buffer.
inline int takeCells(LightCell* cells) {
    benchmark::DoNotOptimize(cells);
    benchmark::ClobberMemory();
    return 0;
}

// The baseline's callback: reads and writes every word of the 132 cells once.
inline int touchEveryWord(LightCell* cells) {
    for (int i = 0; i < lighting_test::kKeyboardCells; ++i) {
        LightCell& c = cells[i];
        c.red += 1;
        c.green += 1;
        c.blue += 1;
        c.red2 += 1;
        c.green2 += 1;
        c.blue2 += 1;
        c.level += 1;
        c.phase += 1;
        c.step += 1;
        c.meter += 1;
        c.rippleStart += 1;
    }
    benchmark::ClobberMemory();
    return 0;
}

// Times `frame()` per iteration and fails the benchmark if any call allocated.
template <typename Frame>
void timeFrames(benchmark::State& state, FrameFeed feed, Frame frame) {
    int64_t number = 0;
    const std::size_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        if (feed != nullptr) {
            feed(number++);
        }
        frame();
    }
    const std::size_t allocations = allocationCount() - allocationsBefore;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) {
        state.SkipWithError("a frame allocated");
    }
}

// One keyboard frame (step plus callback) of `config`'s effect on a
// full-size board.
inline void keyboardFrame(benchmark::State& state, Config config, FrameFeed feed = nullptr) {
    CVelmorLight_Init();
    CVelmorHid_SetKeyboardColorInfoDataStu(record(config), 104, "", true);
    timeFrames(state, feed, [] { CVelmorHid_keyboardLightColorRuning(takeCells); });
}

// One side frame of `config`'s effect on a strip of `ledCount` LEDs that all
// take part in the wave pattern; the keyboard is set to `model`.
inline void sideFrame(benchmark::State& state, Config config, int ledCount = 60, const char* model = "",
                      FrameFeed feed = nullptr) {
    CVelmorLight_Init();
    CVelmorHid_SetKeyboardColorInfoDataStu(record({0}), 104, model, true);
    CVelmorHid_SetSideColorInfoDataStu(record(config), 0, std::list<int32_t>(ledCount, 1));
    timeFrames(state, feed, [] { CVelmorHid_sideLightColorRuning(takeCells); });
}

// The baseline: a keyboard frame without an effect whose callback reads and
// writes every word of the cells once.
inline void baselineFrame(benchmark::State& state) {
    CVelmorLight_Init();
    CVelmorHid_SetKeyboardColorInfoDataStu(record({lighting_test::kNoEffectType}), 104, "", true);
    timeFrames(state, nullptr, [] { CVelmorHid_keyboardLightColorRuning(touchEveryWord); });
}

}  // namespace lighting_bench
