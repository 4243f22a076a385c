// Converting a full configuration buffer (132 bound keys, 10 macros of 62
// events, two full custom lights, 20 lighting modes) into profile 25 of a
// 50-profile file: each conversion, all four, the item-by-item route that
// they replace, and one durable save of the result. The counter "saves" is
// the number of saves of the file per conversion run. Compare side by side in
// one run, for instance with --benchmark_repetitions=5.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "store/profile/onboard_route.h"
#include "store/profile_file.h"
#include "velmorSdk.h"

namespace {

constexpr char kProfile[] = "25";

// The conversions write every decoded byte to standard output; while a
// benchmark runs that goes to /dev/null, away from the report.
class QuietStdout {
public:
    QuietStdout() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_;
};

std::string contents(const char* path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The 50-profile file with the tables that give every cell a key; each run
// starts again from the file as it was made.
struct OnboardSetting {
    velmor::bench::ProfileFile file{50};
    onboard::KeyTables tables = onboard::everyCellAKey();
    onboard::Buffer buffer = onboard::fullBuffer();
    std::string original;

    OnboardSetting() {
        tables.install();
        original = contents(file.path());
    }
    void restore() const { std::ofstream(file.path(), std::ios::binary) << original; }
};

template <class Convert>
void timeRuns(benchmark::State& state, Convert convert) {
    QuietStdout quiet;
    OnboardSetting setting;
    onboard::SaveCounter saves(setting.file.directory());
    long total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setting.restore();
        total += saves.take();
        state.ResumeTiming();
        convert(setting);
    }
    total += saves.take();
    state.counters["saves"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

template <void (*Conversion)(const char*, const char*, const unsigned char*)>
void BM_Conversion(benchmark::State& state) {
    timeRuns(state, [](const OnboardSetting& s) { Conversion(s.file.path(), kProfile, s.buffer.data()); });
}
BENCHMARK_TEMPLATE(BM_Conversion, CVelmorXML_ProFilesDataDeal_CustomEventKey)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Conversion, CVelmorXML_ProFilesDataDeal_MacrosDataInfo)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Conversion, CVelmorXML_ProFilesDataDeal_CustomLightRGB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Conversion, CVelmorXML_ProFilesDataDeal_LightConfigInfo)->Unit(benchmark::kMillisecond);

void BM_AllFourConversions(benchmark::State& state) {
    timeRuns(state, [](const OnboardSetting& s) { onboard::convertAll(s.file.path(), kProfile, s.buffer.data()); });
}
BENCHMARK(BM_AllFourConversions)->Unit(benchmark::kMillisecond);

// The same result through the item exports, each loading and saving the file.
void BM_ItemByItemRoute(benchmark::State& state) {
    timeRuns(state,
             [](const OnboardSetting& s) { onboard::route::all(s.file.path(), kProfile, s.buffer.data(), s.tables); });
}
BENCHMARK(BM_ItemByItemRoute)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of any route: the converted file's tree printed and saved
// durably once.
void BM_OneDurableSaveOfTheResult(benchmark::State& state) {
    QuietStdout quiet;
    OnboardSetting setting;
    onboard::convertAll(setting.file.path(), kProfile, setting.buffer.data());
    TiXmlDocument document;
    document.LoadFile(setting.file.path());
    for (auto _ : state) {
        TiXmlPrinter printer;
        document.Accept(&printer);
        benchmark::DoNotOptimize(velmor::bench::durableSave(setting.file, printer));
    }
}
BENCHMARK(BM_OneDurableSaveOfTheResult)->Unit(benchmark::kMillisecond);

}  // namespace
