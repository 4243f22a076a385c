// Lighting previews: the engine run frame by frame as an application runs
// it, each frame drawn as the board's key caps at their places, with the side
// strip below where the model has one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layouts.h"
#include "tool.h"
#include "velmorSdk.h"

namespace velmor::tool {

struct Press {
    int row;
    int column;
    int frame;
};

struct PreviewRequest {
    ColorInfoDataStu config{};
    const Layout* layout = nullptr;  // of keyCount
    int keyCount = 104;
    std::string model;
    int sideLeds = 0;  // the model's side strip; 0 when it has none
    int frames = 100;
    std::vector<Press> presses;
    bool side = false;  // the effect runs on the side strip, the keys stay dark
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row after row

    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Runs the effect's frames and hands each, drawn, to `frame`.
void renderPreview(const PreviewRequest& request, const std::function<void(const Picture&)>& frame);

// Renders the effect into an animated GIF at `delay` hundredths of a second
// a frame; the file appears at `path` only when it is complete.
void writePreviewGif(const std::string& path, const PreviewRequest& request, int delay);

// The colour shown in the middle of the cap of the engine's cell.
Rgb capColour(const Picture& picture, const Layout& layout, int row, int column);

// How many LEDs of the model's side strip the engine lights (0: no strip).
int sideStripLeds(const std::string& model, int keyCount);

// An animated, looping GIF, written frame by frame to a temporary file beside
// `path` and renamed to it by finish(); dropped unfinished, it leaves nothing.
class GifWriter {
public:
    GifWriter(const std::string& path, int delay);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    void add(const Picture& picture);
    void finish();

    struct File;

private:
    std::unique_ptr<File> file_;
};

}  // namespace velmor::tool
