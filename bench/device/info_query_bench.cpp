// The information query against a keyboard that answers after 1 ms, beside
// the 500 ms that two fixed 250-ms waits would take.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <list>

#include "device/percentiles.h"
#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

void BM_InfoQueryAnsweredAfter1ms(benchmark::State& state) {
    simhid::reset();
    CVelmorHid_Init();
    simhid::DeviceDescription description;
    description.vendorId = 0x7E57;
    description.productId = 0x1087;
    description.interfaces = {{2, 1}};
    description.firmware.answerDelay = std::chrono::milliseconds(1);
    std::string path = simhid::addDevice(description)[0] + "#mi_02";
    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);

    // The query writes each identity field to standard output.
    std::fflush(stdout);
    // This duplicate keeps the real standard output reachable while descriptor 1 points to
    // /dev/null. The flush before it sends text that is already buffered to the real output.
    int console = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    std::vector<double> milliseconds;
    HidDeviceInfoStu device{};
    FirmwareInfoStu firmware{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool answered = CVelmorHid_GetHidAndFirmwareInfoStu(path.c_str(), &device, &firmware);
        // The end time is read while the argument is evaluated, before push_back runs, so growth
        // of the vector is not part of the sample.
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!answered) state.SkipWithError("the query was not answered");
    }
    // The query's buffered text must be flushed while descriptor 1 still leads to /dev/null; after
    // the switch back it would land in the benchmark report.
    std::fflush(stdout);
    dup2(console, STDOUT_FILENO);
    close(console);
    close(null);
    // With 200 samples the median is sorted element 100 (0.5 * 199 + 0.5) and the 99th percentile
    // is element 197 (197.51 cut down).
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["fixed_wait_ms"] = 500;
    simhid::reset();
}
BENCHMARK(BM_InfoQueryAnsweredAfter1ms)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
