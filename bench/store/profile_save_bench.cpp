// The changing exports on profile files of about 50 KB, 200 KB and 800 KB,
// each beside the floor of any load-change-save design: TinyXML loading the
// file, TiXmlPrinter printing it and the same durable save done directly
// (temporary file, fsync, rename, fsync of the directory). Compare them side
// by side in one run, for instance with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "velmorSdk.h"

namespace {

// A profile file of the given number of profiles, 4 light items and 4 key
// bindings each (about 4 KB a profile).
class ProfileFile {
public:
    explicit ProfileFile(int profiles) : last_(std::to_string(profiles - 1)) {
        CVelmorXML_Init();
        char pattern[] = "/tmp/velmor-store-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/profiles.xml";
        CVelmorXML_CreateXMLFile(path());
        for (int i = 0; i < profiles; ++i) {
            std::string index = std::to_string(i);
            CVelmorXML_CreateProFileXmlParentNode(path(), index.c_str(), ("Profile " + index).c_str(), 1);
            for (int type = 0; type < 4; ++type) {
                CVelmorXML_AddProFileLightInfoItem(path(), index.c_str(), 0, type, 100, 3, 255, 0, 0, 0, 0, 0, 0, 1, 0,
                                                   0);
            }
            for (int code = 4; code < 8; ++code) {
                std::string keyCode = std::to_string(code);
                CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), index.c_str(), keyCode.c_str(), "K", "0", "1", "1",
                                                          "5");
            }
        }
    }
    ~ProfileFile() { std::system(("rm -rf '" + directory_ + "'").c_str()); }
    const char* path() const { return path_.c_str(); }
    const std::string& directory() const { return directory_; }
    // The last profile, so that lookups walk past all others.
    const char* lastProfile() const { return last_.c_str(); }

private:
    std::string last_;
    std::string directory_;
    std::string path_;
};

bool durableSave(const ProfileFile& file, TiXmlPrinter& printer) {
    const std::string temporary = file.directory() + "/.profiles.xml.tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && write(fd, printer.CStr(), printer.Size()) == static_cast<ssize_t>(printer.Size());
    ok = fd >= 0 && fsync(fd) == 0 && ok;
    ok = fd >= 0 && close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), file.path()) == 0;
    int directory = open(file.directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = directory >= 0 && fsync(directory) == 0 && ok;
    if (directory >= 0) close(directory);
    return ok;
}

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
