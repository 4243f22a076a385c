// Animated GIF output with giflib. Every frame carries its own colour table:
// a frame holds at most 132 cap colours and the case colour, so the colours
// are exact and need no quantising.
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "preview.h"

namespace velmor::tool {

namespace {

struct GifFile {
    GifFileType* gif;
    std::string path;

    void check(int result, const char* what) const {
        if (result == GIF_ERROR) {
            throw Failure(kFileError, fmt::format("cannot write {}: {} ({})", path, what, GifErrorString(gif->Error)));
        }
    }
};

int tableSize(size_t colours) {
    int size = 2;
    while (static_cast<size_t>(size) < colours) size *= 2;
    return size;
}

uint32_t key(const Rgb& c) { return static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue); }

void putLoop(const GifFile& file) {
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType forever[] = {1, 0, 0};
    file.check(EGifPutExtensionLeader(file.gif, APPLICATION_EXT_FUNC_CODE), "loop extension");
    file.check(EGifPutExtensionBlock(file.gif, 11, netscape), "loop extension");
    file.check(EGifPutExtensionBlock(file.gif, sizeof forever, forever), "loop extension");
    file.check(EGifPutExtensionTrailer(file.gif), "loop extension");
}

void putFrame(const GifFile& file, const Picture& picture, int delay) {
    std::map<uint32_t, int> index;
    for (const Rgb& pixel : picture.pixels) index.emplace(key(pixel), 0);
    if (index.size() > 256) throw Failure(kUnexpected, "a preview frame has more than 256 colours");
    ColorMapObject* table = GifMakeMapObject(tableSize(index.size()), nullptr);
    int next = 0;
    for (auto& [colour, slot] : index) {
        slot = next;
        table->Colors[next++] = {static_cast<GifByteType>(colour >> 16), static_cast<GifByteType>(colour >> 8),
                                 static_cast<GifByteType>(colour)};
    }
    GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    file.check(EGifPutExtension(file.gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "frame delay");
    int put = EGifPutImageDesc(file.gif, 0, 0, picture.width, picture.height, false, table);
    GifFreeMapObject(table);
    file.check(put, "frame");
    std::vector<GifPixelType> line(static_cast<size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            line[x] = static_cast<GifPixelType>(index[key(picture.pixels[y * picture.width + x])]);
        }
        file.check(EGifPutLine(file.gif, line.data(), picture.width), "frame");
    }
}

}  // namespace

void writeGif(const std::string& path, const std::vector<Picture>& frames, int framesPerSecond) {
    if (frames.empty()) throw Failure(kUsage, "a preview needs at least one frame");
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (handle < 0) throw Failure(kFileError, fmt::format("cannot write {}: {}", path, std::strerror(errno)));
    int error = 0;
    GifFile file{EGifOpenFileHandle(handle, &error), path};
    if (file.gif == nullptr) {
        close(handle);
        throw Failure(kFileError, fmt::format("cannot write {}: {}", path, GifErrorString(error)));
    }
    EGifSetGifVersion(file.gif, true);
    const int delay = (100 + framesPerSecond / 2) / framesPerSecond;  // hundredths of a second
    try {
        file.check(EGifPutScreenDesc(file.gif, frames[0].width, frames[0].height, 8, 0, nullptr), "header");
        putLoop(file);
        for (const Picture& picture : frames) putFrame(file, picture, delay);
    } catch (...) {
        EGifCloseFile(file.gif, &error);
        throw;
    }
    if (EGifCloseFile(file.gif, &error) == GIF_ERROR) {
        throw Failure(kFileError, fmt::format("cannot write {}: {}", path, GifErrorString(error)));
    }
}

}  // namespace velmor::tool
