// One changing export on a file of 50 profiles, beside the floor of any
// load-change-save design: TinyXML loading the file, printing it and the same
// durable save. Compare them side by side in one run, for instance with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>

#include "store/durable_file.h"
#include "store/profile_file.h"
#include "velmorSdk.h"

namespace {

using velmor::bench::ProfileFile;

void BM_FloorLoadPrintDurableSave(benchmark::State& state) {
    ProfileFile file;
    for (auto _ : state) {
        TiXmlDocument document;
        std::FILE* in = std::fopen(file.path(), "rb");
        document.LoadFile(in, TIXML_DEFAULT_ENCODING);
        std::fclose(in);
        bool saved =
            velmor::store::replaceFileDurably(file.path(), [&](std::FILE* out) { return document.SaveFile(out); });
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_FloorLoadPrintDurableSave)->Unit(benchmark::kMicrosecond);

// The last profile, so the lookup walks past all others.
void BM_ModifyLightItemOfLastProfile(benchmark::State& state) {
    ProfileFile file;
    int brightness = 0;
    for (auto _ : state) {
        CVelmorXML_ModifyProFileLightInfoItem(file.path(), "49", 0, 2, 0, 2, ++brightness % 256, 3, 255, 0, 0, 0, 0, 0,
                                              0, 1, 0, 0);
    }
}
BENCHMARK(BM_ModifyLightItemOfLastProfile)->Unit(benchmark::kMicrosecond);

// Adding a key binding; the binding is removed again outside the timing so
// the file keeps its size.
void BM_AddKeyBindingToLastProfile(benchmark::State& state) {
    ProfileFile file;
    for (auto _ : state) {
        CVelmorXML_AddProFileMacroWithKeyInfoItem(file.path(), "49", "30", "1", "0", "1", "1", "31");
        state.PauseTiming();
        CVelmorXML_DeleteProFileMacroWithKeyInfoItem(file.path(), "49", "30");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddKeyBindingToLastProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
