// Reading the events of the last macro of a large macro file (100 macros of
// 62 events), beside the floor of TinyXML loading the same file, and turning
// those events into the onboard macro block. The read prints the attributes
// of every macro it passes, so run with standard output to a file, e.g.
//   store_macro_bench --benchmark_out=macro.txt --benchmark_out_format=console >/dev/null
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

#include "velmorSdk.h"

namespace {

constexpr int kMacros = 100;
constexpr int kEventsPerMacro = 62;

class MacroFile {
public:
    MacroFile() {
        CVelmorXML_Init();
        char pattern[] = "/tmp/velmor-macro-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/macros.xml";
        CVelmorXML_CreateXMLFile(path());
        for (int m = 0; m < kMacros; ++m) {
            std::string index = std::to_string(m);
            CVelmorXML_CreateMacroXmlParentNode(path(), index.c_str(), ("Macro " + index).c_str());
            CVelmorXML_AddKeyOrMouseEventItem(path(), events(), index.c_str());
        }
    }
    ~MacroFile() { std::filesystem::remove_all(directory_); }
    const char* path() const { return path_.c_str(); }
    const char* lastKey() const { return "99"; }

private:
    // Presses and releases of keys 4, 5, ... with growing delays.
    static std::list<KeyOrMouseEventStu> events() {
        std::list<KeyOrMouseEventStu> list;
        for (int e = 0; e < kEventsPerMacro; ++e) {
            KeyOrMouseEventStu event{};
            std::snprintf(event.mark, sizeof event.mark, "mark-%d", e);
            std::snprintf(event.delay, sizeof event.delay, "%d", 10 * e);
            std::snprintf(event.type, sizeof event.type, "key");
            std::snprintf(event.keyCode, sizeof event.keyCode, "%d", 4 + e / 2);
            std::snprintf(event.codeName, sizeof event.codeName, "%c", 'A' + e / 2 % 26);
            std::snprintf(event.operateExplain, sizeof event.operateExplain, e % 2 == 0 ? "down" : "up");
            list.push_back(event);
        }
        return list;
    }
    std::string directory_;
    std::string path_;
};

void BM_FloorTinyXmlLoad(benchmark::State& state) {
    MacroFile file;
    for (auto _ : state) {
        TiXmlDocument document;
        std::FILE* in = std::fopen(file.path(), "rb");
        bool loaded = document.LoadFile(in, TIXML_DEFAULT_ENCODING);
        std::fclose(in);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_FloorTinyXmlLoad)->Unit(benchmark::kMicrosecond);

void BM_SelectAllEventsOfLastMacro(benchmark::State& state) {
    MacroFile file;
    for (auto _ : state) {
        std::list<KeyOrMouseEventStu> events;
        bool found = CVelmorXML_SelectAllKeyOrMouseEvent(file.path(), file.lastKey(), &events);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SelectAllEventsOfLastMacro)->Unit(benchmark::kMicrosecond);

void BM_OnboardBlockOfLastMacro(benchmark::State& state) {
    MacroFile file;
    std::list<KeyOrMouseEventStu> events;
    CVelmorXML_SelectAllKeyOrMouseEvent(file.path(), file.lastKey(), &events);
    std::list<int32_t> block;
    for (auto _ : state) {
        CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &events, &block);
        benchmark::DoNotOptimize(block.size());
    }
}
BENCHMARK(BM_OnboardBlockOfLastMacro)->Unit(benchmark::kMicrosecond);

}  // namespace
