// Firmware upgrade of the largest image against an instantly answering
// device, beside a bare write/read loop of the same reports over the same
// kind of socket pair. Both run in every iteration, so they share the noise.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

using Clock = std::chrono::steady_clock;
// Both constants belong together: the recording run expects this image size to produce kPackets +
// 1 reports, so a change to one needs a matching change to the other.
constexpr int kImageSize = 524288;
constexpr int kPackets = 10923;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// mkdtemp rewrites the X characters of pattern in place, so pattern holds the real folder name
// afterwards. An empty string tells that the folder could not be made.
std::string writeImage() {
    char pattern[] = "/tmp/velmor-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    std::string path = std::string(pattern) + "/image.bin";
    std::vector<char> image(kImageSize);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 31);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the upgrade opens the file by its path.
    std::ofstream(path, std::ios::binary).write(image.data(), image.size());
    return path;
}

// The file has to go first, because rmdir removes only an empty folder. The folder is the path up
// to its last slash.
void removeImage(const std::string& path) {
    std::remove(path.c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
}

// Writes every report and reads the answer to each data report.
void bareLoop(int handle, const std::vector<simhid::Bytes>& reports) {
    simhid::Report answer;
    for (size_t i = 0; i < reports.size(); ++i) {
        if (write(handle, reports[i].data(), reports[i].size()) != 64) return;
        // The last report is written without waiting for an answer; a read there could block the
        // loop.
        if (i + 1 < reports.size() && read(handle, answer.data(), answer.size()) <= 0) return;
    }
}

void BM_FirmwareUpgradeVersusBareLoop(benchmark::State& state) {
    CVelmorHid_Init();
    std::string image = writeImage();
    std::vector<simhid::Bytes> reports;
    {
        // An untimed upgrade records the reports, so that the bare loop later replays exactly what
        // the library sent.
        simhid::UpgradeDevice device;
        CVelmorHid_FirmwareUpgrade(device.handle(), image.c_str(), kImageSize, true, 1, nullptr);
        reports = device.finish();
    }
    if (reports.size() != kPackets + 1) state.SkipWithError("the upgrade did not send every report");

    Clock::duration library{}, bare{};
    for (auto _ : state) {
        {
            // Each side gets its own device, built before the clock starts and destroyed after it
            // stops, which keeps setup and teardown out of both totals.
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
    // Total seconds become microseconds per data packet: 2.1846 s over 20 runs is 0.10923 s a run,
    // and divided by 10923 packets that is 10 us.
    state.counters["library_us_per_packet"] = seconds(library) / runs / kPackets * 1e6;
    state.counters["bare_us_per_packet"] = seconds(bare) / runs / kPackets * 1e6;
    state.counters["ratio"] = seconds(library) / seconds(bare);
    removeImage(image);
}
BENCHMARK(BM_FirmwareUpgradeVersusBareLoop)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
