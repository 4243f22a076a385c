// Firmware answers: the simulated upgrade device answers each report with
// the fuzzer's reports (any status, short reads, several at once) and then
// hangs up, while the library sends it a small image of the fuzzer's bytes.
//
// Input: [two bytes, little-endian: image size -1 to 481] [flags byte: bit
// 0 the first-packet mark, bits 1-2 finishMode] [entry count byte: 0-16],
// then per entry (one per report the device gets) [report count byte: 1-2]
// and per report [length byte: 0-64] [bytes]; the rest is the image (the
// file holds at most 480 bytes, so ten packets).
#include <sanitizer/asan_interface.h>

#include <atomic>
#include <new>
#include <string>

#include "fuzz/harness.h"
#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

constexpr int kLargestImage = 480;

int progressCalls = 0;
int lastTotal = 0;

int progress(int total, int done) {
    // The library counts every data report once, in order, out of one total.
    if (done != ++progressCalls || (lastTotal != 0 && total != lastTotal) || done > total) std::abort();
    lastTotal = total;
    return 0;
}

simhid::Firmware scriptedFirmware(fuzz::Reader& input) {
    simhid::Firmware firmware;
    firmware.hangUpAfterScript = true;
    const int entries = input.upTo(16);
    for (int e = 0; e < entries; ++e) {
        // Silence would only wait out the library's answer time-out: every
        // entry answers, and the end of the script is the vanishing peer.
        std::vector<simhid::Bytes> answers = fuzz::scriptedEntry(input, 2);
        if (answers.empty()) answers.emplace_back(simhid::kReportSize, 0);
        firmware.scriptedAnswers.push_back(std::move(answers));
    }
    return firmware;
}

// The library reads every image into a zeroed buffer of 524,288 bytes. The
// sanitizers' allocator maps a block that large afresh on every call and
// faults it in page by page, which costs more than all the rest of a run;
// so the harness keeps one such block for the process, poisoned while not
// in use (a read after its release is still reported), and every other
// request goes to malloc as before.
constexpr size_t kImageBuffer = 0x80000;
std::atomic<bool> imageBlockInUse{false};

void* imageBlock() {
    static void* const block = [] {
        void* made = std::malloc(kImageBuffer);
        ASAN_POISON_MEMORY_REGION(made, kImageBuffer);
        return made;
    }();
    return block;
}

void* allocate(size_t size) noexcept {
    if (size == kImageBuffer && !imageBlockInUse.exchange(true)) {
        ASAN_UNPOISON_MEMORY_REGION(imageBlock(), kImageBuffer);
        return imageBlock();
    }
    return std::malloc(size == 0 ? 1 : size);
}

void release(void* memory) noexcept {
    if (memory != nullptr && memory == imageBlock()) {
        ASAN_POISON_MEMORY_REGION(memory, kImageBuffer);
        imageBlockInUse = false;
        return;
    }
    std::free(memory);
}

void* allocateOrThrow(size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// Every plain and array form, so that no block of one allocator reaches
// the release of the other.
void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, size_t) noexcept { release(memory); }
void operator delete[](void* memory, size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize(CVelmorHid_Init); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Reader input(data, size);
    const int sizeBytes = input.byte() | input.byte() << 8;
    const int32_t imageSize = sizeBytes % (kLargestImage + 3) - 1;
    const uint8_t flags = input.byte();
    const bool firstPacketMark = flags & 1;
    const int32_t finishMode = flags >> 1 & 3;
    simhid::Firmware firmware = scriptedFirmware(input);
    std::vector<uint8_t> image = input.bytes(kLargestImage);

    const std::string imagePath = fuzz::scratchDirectory() + "/image.bin";
    fuzz::writeFile(imagePath, image.data(), image.size());
    progressCalls = 0;
    lastTotal = 0;
    simhid::UpgradeDevice device(firmware);
    int32_t result = CVelmorHid_FirmwareUpgrade(device.handle(), imagePath.c_str(), imageSize, firstPacketMark,
                                                finishMode, progress);
    // Only the documented results, and a refused size sends nothing.
    bool known = result == 0 || result == -1 || (result >= 100 && result <= 104);
    if (!known || ((imageSize < 0 || imageSize > 524288) && result != -1)) std::abort();
    return 0;
}
