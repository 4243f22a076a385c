// Firmware upgrade of the largest image against an instantly answering
// device, beside a bare write/read loop of the same reports over the same
// kind of channel (a socket pair; on Windows a message-mode named pipe opened
// without overlapped I/O). Both run in every iteration, so they share the
// noise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "simulator/simhid.h"
#include "test_platform.h"  // <windows.h> or <unistd.h>
#include "velmorSdk.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kImageSize = 524288;
constexpr int kPackets = 10923;
// An upgrade takes seconds under Wine, milliseconds on Linux.
#ifdef _WIN32
constexpr int kRuns = 3;
#else
constexpr int kRuns = 20;
#endif

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One report each way, as the application's own calls on the handle make them.
bool writeReport(simhid::ChannelHandle handle, const simhid::Bytes& report) {
#ifdef _WIN32
    DWORD written = 0;
    return WriteFile(handle, report.data(), static_cast<DWORD>(report.size()), &written, nullptr) &&
           written == report.size();
#else
    return write(handle, report.data(), report.size()) == static_cast<ssize_t>(report.size());
#endif
}

bool readReport(simhid::ChannelHandle handle, simhid::Report& answer) {
#ifdef _WIN32
    DWORD got = 0;
    return ReadFile(handle, answer.data(), static_cast<DWORD>(answer.size()), &got, nullptr) && got > 0;
#else
    return read(handle, answer.data(), answer.size()) > 0;
#endif
}

// Writes every report and reads the answer to each data report.
void bareLoop(simhid::ChannelHandle handle, const std::vector<simhid::Bytes>& reports) {
    simhid::Report answer;
    for (size_t i = 0; i < reports.size(); ++i) {
        if (!writeReport(handle, reports[i])) return;
        if (i + 1 < reports.size() && !readReport(handle, answer)) return;
    }
}

void BM_FirmwareUpgradeVersusBareLoop(benchmark::State& state) {
    CVelmorHid_Init();
    const std::string dir = testplatform::makeTempDirectory("velmor-bench");
    const std::string image = dir + "/image.bin";
    std::vector<char> bytes(kImageSize);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    std::ofstream(image, std::ios::binary).write(bytes.data(), bytes.size());
    std::vector<simhid::Bytes> reports;
    {
        simhid::UpgradeDevice device;
        CVelmorHid_FirmwareUpgrade(device.handle(), image.c_str(), kImageSize, true, 1, nullptr);
        reports = device.finish();
    }
    if (reports.size() != kPackets + 1) state.SkipWithError("the upgrade did not send every report");

    Clock::duration library{}, bare{};
    for (auto _ : state) {
        {
            simhid::UpgradeDevice device;
            auto start = Clock::now();
            int result = CVelmorHid_FirmwareUpgrade(device.handle(), image.c_str(), kImageSize, true, 1, nullptr);
            library += Clock::now() - start;
            if (result != 0) state.SkipWithError("the upgrade failed");
        }
        {
            simhid::UpgradeDevice device;
            auto start = Clock::now();
            bareLoop(device.handle(), reports);
            bare += Clock::now() - start;
        }
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["library_us_per_packet"] = seconds(library) / runs / kPackets * 1e6;
    state.counters["bare_us_per_packet"] = seconds(bare) / runs / kPackets * 1e6;
    state.counters["ratio"] = seconds(library) / seconds(bare);
    testplatform::removeTree(dir);
}
BENCHMARK(BM_FirmwareUpgradeVersusBareLoop)->Iterations(kRuns)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
