// Overshoot of 1,000 timer waits of 1,000 us, beside a plain nanosleep of the
// same length on the same thread, interleaved so both see the same load.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

#include "device/percentiles.h"
#include "velmorSdk.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kWaitMicros = 1000;
constexpr int kWaits = 1000;

// The result is the elapsed time less the requested wait: 1058 us gives 58, and a wait that ends
// early gives a negative value.
template <typename Wait>
double overshootMicros(Wait wait) {
    auto start = Clock::now();
    wait();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() - kWaitMicros;
}

void BM_TimerWaitOvershoot(benchmark::State& state) {
    CVelmorHid_Init();
    HighPrecisionTimerHandles handles{};
    CVelmorHid_highPrecisionTimerInit(&handles);
    // The nanosecond field must stay below 1,000,000,000, so kWaitMicros has to be under one
    // second; here it becomes 1,000,000 ns.
    const timespec plain{0, kWaitMicros * 1000};
    std::vector<double> timer, sleep;
    for (auto _ : state) {
        for (int i = 0; i < kWaits; ++i) {
            timer.push_back(overshootMicros([&] { CVelmorHid_highPrecisionTimerRuning(kWaitMicros, handles); }));
            sleep.push_back(overshootMicros([&] { nanosleep(&plain, nullptr); }));
        }
    }
    // The handles are passed to every timer wait, so they are stopped only after the last one.
    CVelmorHid_highPrecisionTimerStop(handles);
    state.counters["timer_median_us"] = percentile(timer, 0.5);
    // Of 1,000 sorted samples this picks element 989, which leaves ten larger ones above it.
    state.counters["timer_p99_us"] = percentile(timer, 0.99);
    state.counters["nanosleep_median_us"] = percentile(sleep, 0.5);
    state.counters["nanosleep_p99_us"] = percentile(sleep, 0.99);
}
// One iteration already makes 1,000 pairs of waits, roughly two seconds.
BENCHMARK(BM_TimerWaitOvershoot)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
