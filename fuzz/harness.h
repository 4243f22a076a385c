// What every harness shares: the sanitizer settings it always runs with, a
// scratch directory of its own process, quiet standard output, a reader of
// the input, and the check that a record's text fields end in a NUL.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "velmorSdk.h"

// Over-reads by the C library's string functions count, leaks count.
extern "C" const char* __asan_default_options() { return "strict_string_checks=1:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace fuzz {

inline void removeTree(const std::string& path) { std::system(("rm -rf '" + path + "'").c_str()); }

// A directory of this process ("velmor-fuzz-PID"), removed when it exits;
// those of processes that died (on a crash) are removed by the next harness.
// Store files live in memory (/dev/shm) where there is one, so durable saves
// cost no disk flush.
inline const std::string& scratchDirectory() {
    // Plain storage: the exit handler runs after static strings are gone.
    static char made[64];
    static const std::string directory = [] {
        const char* parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        if (DIR* dir = opendir(parent)) {
            while (dirent* entry = readdir(dir)) {
                int pid = 0;
                if (std::sscanf(entry->d_name, "velmor-fuzz-%d", &pid) == 1 && pid > 0 && kill(pid, 0) != 0 &&
                    errno == ESRCH) {
                    removeTree(std::string(parent) + "/" + entry->d_name);
                }
            }
            closedir(dir);
        }
        std::snprintf(made, sizeof made, "%s/velmor-fuzz-%d", parent, static_cast<int>(getpid()));
        removeTree(made);
        if (mkdir(made, 0700) != 0) std::abort();
        std::atexit([] { removeTree(made); });
        return std::string(made);
    }();
    return directory;
}

// What each harness's LLVMFuzzerInitialize does: silence the library's
// diagnostic lines, which would drown the fuzzer's own, then run the
// family's initialiser.
inline int initialize(int32_t (*familyInit)()) {
    velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr);
    familyInit();
    return 0;
}

inline void writeFile(const std::string& path, const void* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

// Reads an input from its front; past its end every byte reads as 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A number from 0 to most, from one byte.
    int upTo(int most) { return byte() % (most + 1); }
    std::vector<uint8_t> bytes(size_t count) {
        count = std::min(count, size_ - at_);
        std::vector<uint8_t> taken(data_ + at_, data_ + at_ + count);
        at_ += count;
        return taken;
    }
    std::vector<uint8_t> rest() { return bytes(size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An entry of a scripted device: up to `most` reports, each a length byte
// (0-64) and that many bytes.
inline std::vector<std::vector<uint8_t>> scriptedEntry(Reader& input, int most) {
    std::vector<std::vector<uint8_t>> reports(static_cast<size_t>(input.upTo(most)));
    for (auto& report : reports) report = input.bytes(static_cast<size_t>(input.upTo(64)));
    return reports;
}

// One fixed-width text field of a record.
struct TextField {
    const char* name;
    const char* text;
    size_t width;
};

template <size_t N>
TextField text(const char* name, const char (&field)[N]) {
    return {name, field, N};
}

// The byte a caller's record is filled with before a call, so that a field
// the library wrote can be told from one it left alone.
constexpr unsigned char kUnwritten = 0xA5;

template <class Record>
void fillUnwritten(Record& record) {
    std::memset(static_cast<void*>(&record), kUnwritten, sizeof record);
}

inline bool untouched(const TextField& field) {
    for (size_t i = 0; i < field.width; ++i) {
        if (static_cast<unsigned char>(field.text[i]) != kUnwritten) return false;
    }
    return true;
}

[[noreturn]] inline void fail(const char* record, const char* field) {
    std::fprintf(stderr, "==fuzz== %s.%s left without its terminating NUL\n", record, field);
    std::abort();
}

// Every field the library wrote holds a NUL within its width; with
// `all`, also fields it may have left (records it built itself).
inline void requireTerminated(const char* record, std::initializer_list<TextField> fields, bool all) {
    for (const TextField& field : fields) {
        if (!all && untouched(field)) continue;
        if (std::memchr(field.text, '\0', field.width) == nullptr) fail(record, field.name);
    }
}

}  // namespace fuzz
