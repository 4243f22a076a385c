// The worst files found for the store within its size bound, each as large as
// that bound lets it be: one store call on each must take well under a second.
// Shapes past a bound (one element with as many attributes as fit, elements
// with one attribute too many) are refused by the pre-walk; the others are
// parsed. The calls: one load (GetCreateXMLFileProfileIndex), a load and a
// save (ModifyXMLFileProfileIndex), the two advanced-key queries that load
// the file once per section, and the key-binding conversion, which looks each of
// 132 keys up among the bindings. The searches print what they visit, so run
// with standard output to a file, e.g.
//   store_hostile_files_bench --benchmark_out=hostile.txt --benchmark_out_format=console >/dev/null
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "store/document.h"
#include "velmorSdk.h"

namespace {

using velmor::store::Document;

// Room for a file's start and end within the size bound.
constexpr std::size_t kRoom = Document::kLargestFile - 256;

std::string repeated(const std::string& unit, const std::string& before, const std::string& after) {
    std::string text = before;
    while (text.size() + unit.size() + after.size() < kRoom) text += unit;
    return text + after;
}

std::string attributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

// Nesting as deep as the pre-walk takes below `levelsAbove` levels.
std::string opening(int levelsAbove) {
    std::string text;
    for (int level = levelsAbove; level < Document::kDeepestNesting; ++level) text += "<d>";
    return text;
}
std::string closing(int levelsAbove) {
    std::string text;
    for (int level = levelsAbove; level < Document::kDeepestNesting; ++level) text += "</d>";
    return text;
}

const std::string kRoot = "<Parameters profileIndex=\"7\">";
const std::string kRootEnd = "</Parameters>";
const std::string kSections =
    "<configDKS name=\"SeniorKeyDKS\"/><configMT name=\"SeniorKeyMT\"/><configTGL name=\"SeniorKeyTGL\">";

std::string oneElementManyAttributes() {
    std::string text = kRoot + "<config";
    for (int i = 0; text.size() < kRoom; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text + "/>" + kRootEnd;
}

const std::map<std::string, std::string (*)()> kShapes{
    {"OneElementManyAttributes", oneElementManyAttributes},
    {"AttributesPastTheBound",
     [] { return repeated("<e" + attributes(Document::kMostAttributes + 1) + "/>", kRoot, kRootEnd); }},
    {"AttributesAtTheBound",
     [] { return repeated("<e" + attributes(Document::kMostAttributes) + "/>", kRoot, kRootEnd); }},
    {"TinySiblings", [] { return repeated("<b/>", kRoot, kRootEnd); }},
    {"TinyElementsAtTheDepthBound", [] { return repeated("<b/>", kRoot + opening(2), closing(2) + kRootEnd); }},
    {"LongAttributeValue", [] { return repeated("x", kRoot + "<config v=\"", "\"/>" + kRootEnd); }},
    {"Entities", [] { return repeated("&amp;&#x10FFFF;&lt;", kRoot, kRootEnd); }},
    // The three advanced-key sections first, everything else in the last.
    {"SectionsThenDeepTinyElements",
     [] { return repeated("<b/>", kRoot + kSections + opening(3), closing(3) + "</configTGL>" + kRootEnd); }},
    {"KeyBindings",
     [] {
         return repeated("<item keyCode=\"99999\"/>", kRoot + "<config index=\"1\" name=\"P\"><keyEvent>",
                         "</keyEvent></config>" + kRootEnd);
     }},
};

class ShapeFile {
public:
    explicit ShapeFile(const std::string& shape) : text_(kShapes.at(shape)()) {
        CVelmorXML_Init();
        char pattern[] = "/tmp/velmor-hostile-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/store.xml";
        restore();
    }
    ~ShapeFile() { std::filesystem::remove_all(directory_); }
    const char* path() const { return path_.c_str(); }
    void restore() const { std::ofstream(path_, std::ios::binary) << text_; }

private:
    std::string text_;
    std::string directory_;
    std::string path_;
};

void load(benchmark::State& state, const std::string& shape) {
    ShapeFile file(shape);
    for (auto _ : state) benchmark::DoNotOptimize(CVelmorXML_GetCreateXMLFileProfileIndex(file.path()));
}

void loadAndSave(benchmark::State& state, const std::string& shape) {
    ShapeFile file(shape);
    for (auto _ : state) CVelmorXML_ModifyXMLFileProfileIndex(file.path(), 7);
}

void advancedKeyLookup(benchmark::State& state, const std::string& shape) {
    ShapeFile file(shape);
    for (auto _ : state) benchmark::DoNotOptimize(CVelmorXML_SeniorKey_isInfoItemHave(file.path(), 5));
}

void advancedKeyList(benchmark::State& state, const std::string& shape) {
    ShapeFile file(shape);
    for (auto _ : state) {
        std::list<SeniorKeyInfoStu> keys;
        benchmark::DoNotOptimize(CVelmorXML_SeniorKey_SelectAllInfoItem(file.path(), &keys));
    }
}

// 132 known keys, each bound in the buffer, none among the file's bindings.
void keyBindingConversion(benchmark::State& state, const std::string& shape) {
    ShapeFile file(shape);
    std::vector<int32_t> matrix(132);
    std::map<int32_t, std::string> names;
    for (int cell = 0; cell < 132; ++cell) {
        matrix[cell] = 4 + cell;
        names[4 + cell] = "Key " + std::to_string(cell);
    }
    CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(names);
    CVelmorXML_KeyboardKeyCodeMatrixInit(matrix.data());
    std::vector<unsigned char> buffer(VELMOR_ONBOARD_BUFFER_SIZE);
    for (int cell = 0; cell < 132; ++cell) buffer[4 * cell + 1] = 4;
    for (auto _ : state) {
        state.PauseTiming();
        file.restore();
        state.ResumeTiming();
        CVelmorXML_ProFilesDataDeal_CustomEventKey(file.path(), "1", buffer.data());
    }
}

void registerAll() {
    for (const auto& [shape, make] : kShapes) {
        for (auto [call, run] : {std::pair{"Load", load}, std::pair{"LoadAndSave", loadAndSave}}) {
            benchmark::RegisterBenchmark((std::string(call) + "/" + shape).c_str(), run, shape)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    const std::pair<const char*, void (*)(benchmark::State&, const std::string&)> perSection[] = {
        {"AdvancedKeyLookup", advancedKeyLookup}, {"AdvancedKeyList", advancedKeyList}};
    for (auto [call, run] : perSection) {
        benchmark::RegisterBenchmark((std::string(call) + "/SectionsThenDeepTinyElements").c_str(), run,
                                     "SectionsThenDeepTinyElements")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("KeyBindingConversion/KeyBindings", keyBindingConversion, "KeyBindings")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

const bool kRegistered = (registerAll(), true);

}  // namespace
