// The changing exports on profile files of about 50 KB, 200 KB and 800 KB,
// each beside the floor of any load-change-save design: TinyXML loading the
// file, TiXmlPrinter printing it and the same durable save done directly
// (temporary file, fsync, rename, fsync of the directory). Compare them side
// by side in one run, for instance with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include "store/profile_file.h"
#include "velmorSdk.h"

namespace {

using velmor::bench::durableSave;
using velmor::bench::ProfileFile;

void BM_Floor(benchmark::State& state) {
    ProfileFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TiXmlDocument document;
        document.LoadFile(file.path());
        TiXmlPrinter printer;
        document.Accept(&printer);
        benchmark::DoNotOptimize(durableSave(file, printer));
    }
}

void BM_ModifyLightItem(benchmark::State& state) {
    ProfileFile file(static_cast<int>(state.range(0)));
    int brightness = 0;
    for (auto _ : state) {
        CVelmorXML_ModifyProFileLightInfoItem(file.path(), file.lastProfile(), 0, 2, 0, 2, ++brightness % 256, 3, 255,
                                              0, 0, 0, 0, 0, 0, 1, 0, 0);
    }
}

// An add followed by a delete, so that the file keeps its size: compare with
// twice the floor.
void BM_AddAndDeleteKeyBinding(benchmark::State& state) {
    ProfileFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CVelmorXML_AddProFileMacroWithKeyInfoItem(file.path(), file.lastProfile(), "30", "1", "0", "1", "1", "31");
        CVelmorXML_DeleteProFileMacroWithKeyInfoItem(file.path(), file.lastProfile(), "30");
    }
}

// About 50 KB, 200 KB and 800 KB.
#define VELMOR_FILE_SIZES Arg(21)->Arg(83)->Arg(333)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Floor)->VELMOR_FILE_SIZES;
BENCHMARK(BM_ModifyLightItem)->VELMOR_FILE_SIZES;
BENCHMARK(BM_AddAndDeleteKeyBinding)->VELMOR_FILE_SIZES;

}  // namespace
