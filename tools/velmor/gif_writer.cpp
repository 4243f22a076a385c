// Animated GIF output with giflib. After the first frame, each frame holds
// only the rectangle that changed and leaves the rest of the picture in
// place. Every frame carries its own colour table: a frame holds at most 132
// cap colours, 60 strip colours, the edge and the case colour, so the colours
// are exact and need no quantising. The file is written in the folder of its
// place under a short temporary name (any name that fits a folder fits there
// with it) and renamed when complete, with the permissions of the file it
// replaces; a stop signal meanwhile removes it.
#include <gif_lib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform.h"
#include "preview.h"

namespace velmor::tool {

namespace {

// giflib's errors in the tool's words.
std::string gifError(int code) {
    switch (code) {
        case E_GIF_ERR_OPEN_FAILED: return "the file cannot be opened";
        case E_GIF_ERR_WRITE_FAILED: return "writing failed (is the disk full?)";
        case E_GIF_ERR_DISK_IS_FULL: return "the disk is full";
        case E_GIF_ERR_CLOSE_FAILED: return "the file cannot be closed";
        case E_GIF_ERR_NOT_WRITEABLE: return "the file is not open for writing";
        case E_GIF_ERR_NOT_ENOUGH_MEM: return "out of memory";
        default: return fmt::format("the GIF library failed (error {})", code);
    }
}

// The temporary file being written, for the signal handler.
char partialPath[PATH_MAX];
#ifdef SIGHUP
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM};  // Windows: Ctrl-C, and a request to end
#endif

void removePartialAndStop(int signal) {
    if (partialPath[0] != '\0') unlink(partialPath);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

constexpr char kPartialName[] = ".velmor-gif-XXXXXX";

// Watched from before the file exists: mkstemp fills in the name in place.
// Nothing when the temporary's path does not fit.
char* watchPartial(const std::string& path) {
    partialPath[0] = '\0';
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    if (folder.size() + sizeof kPartialName > sizeof partialPath) return nullptr;
    for (int signal : kCleanedSignals) ::signal(signal, removePartialAndStop);
    std::snprintf(partialPath, sizeof partialPath, "%s%s", folder.c_str(), kPartialName);
    return partialPath;
}

void forgetPartial() {
    for (int signal : kCleanedSignals) ::signal(signal, SIG_DFL);
    partialPath[0] = '\0';
}

}  // namespace

struct GifWriter::File {
    GifFileType* gif = nullptr;
    std::string path;
    std::string partial;  // the temporary file; empty once renamed or removed
    int delay = 0;        // hundredths of a second
    Picture previous;     // empty before the first frame

    void check(int result, const char* what) const {
        if (result == GIF_ERROR) {
            throw Failure(kFileError, fmt::format("cannot write {}: {} ({})", path, gifError(gif->Error), what));
        }
    }
};

namespace {

using GifFile = GifWriter::File;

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

struct Area {
    int left, top, width, height;
};

// The smallest rectangle holding every pixel that differs from the previous
// picture; one pixel when nothing changed.
Area changedArea(const Picture& picture, const Picture* previous) {
    if (previous == nullptr || previous->pixels.size() != picture.pixels.size()) {
        return {0, 0, picture.width, picture.height};
    }
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            size_t i = static_cast<size_t>(y * picture.width + x);
            if (picture.pixels[i] == previous->pixels[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

void putFrame(const GifFile& file, const Picture& picture, const Area& area, int delay) {
    auto at = [&](int x, int y) -> const Rgb& {
        return picture.pixels[static_cast<size_t>((area.top + y) * picture.width + area.left + x)];
    };
    std::map<uint32_t, int> index;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) index.emplace(key(at(x, y)), 0);
    }
    if (index.size() > 256) throw Failure(kUnexpected, "a preview frame has more than 256 colours");
    ColorMapObject* table = GifMakeMapObject(tableSize(index.size()), nullptr);
    int next = 0;
    for (auto& [colour, slot] : index) {
        slot = next;
        table->Colors[next++] = {static_cast<GifByteType>(colour >> 16), static_cast<GifByteType>(colour >> 8),
                                 static_cast<GifByteType>(colour)};
    }
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    file.check(EGifPutExtension(file.gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "frame delay");
    int put = EGifPutImageDesc(file.gif, area.left, area.top, area.width, area.height, false, table);
    GifFreeMapObject(table);
    file.check(put, "frame");
    std::vector<GifPixelType> line(static_cast<size_t>(area.width));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) line[x] = static_cast<GifPixelType>(index[key(at(x, y))]);
        file.check(EGifPutLine(file.gif, line.data(), area.width), "frame");
    }
}

}  // namespace

GifWriter::GifWriter(const std::string& path, int delay) : file_(std::make_unique<File>()) {
    file_->path = path;
    file_->delay = delay;
    char* partial = watchPartial(path);
    if (partial == nullptr) {
        throw Failure(kFileError, fmt::format("cannot write {}: {}", path, std::strerror(ENAMETOOLONG)));
    }
    int handle = createReplacement(partial, path);
    if (handle < 0) {
        forgetPartial();
        throw Failure(kFileError, fmt::format("cannot write {}: {}", path, std::strerror(errno)));
    }
    file_->partial = partial;
    int error = 0;
    file_->gif = EGifOpenFileHandle(handle, &error);
    if (file_->gif == nullptr) {
        close(handle);
        unlink(partial);
        forgetPartial();
        throw Failure(kFileError, fmt::format("cannot write {}: {}", path, gifError(error)));
    }
    EGifSetGifVersion(file_->gif, true);
}

GifWriter::~GifWriter() {
    int error = 0;
    if (file_->gif != nullptr) EGifCloseFile(file_->gif, &error);
    if (!file_->partial.empty()) unlink(file_->partial.c_str());
    forgetPartial();
}

void GifWriter::add(const Picture& picture) {
    const bool first = file_->previous.pixels.empty();
    if (first) {
        file_->check(EGifPutScreenDesc(file_->gif, picture.width, picture.height, 8, 0, nullptr), "header");
        putLoop(*file_);
    }
    putFrame(*file_, picture, changedArea(picture, first ? nullptr : &file_->previous), file_->delay);
    file_->previous = picture;
}

void GifWriter::finish() {
    if (file_->previous.pixels.empty()) throw Failure(kUsage, "a preview needs at least one frame");
    int error = 0;
    GifFileType* gif = file_->gif;
    file_->gif = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) {
        throw Failure(kFileError, fmt::format("cannot write {}: {}", file_->path, gifError(error)));
    }
    if (!replaceFile(file_->partial, file_->path)) {
        throw Failure(kFileError, fmt::format("cannot write {}: {}", file_->path, std::strerror(errno)));
    }
    file_->partial.clear();
}

}  // namespace velmor::tool
