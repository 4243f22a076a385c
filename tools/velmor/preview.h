// Lighting previews: the engine run frame by frame as an application runs
// it, each frame drawn as a picture of the key grid or the side strip.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    int keyCount = 104;
    std::string model;
    int frames = 100;
    int framesPerSecond = 25;
    std::vector<Press> presses;
    bool side = false;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row after row
};

// Runs the effect's frames and hands each, drawn, to `frame`.
void renderPreview(const PreviewRequest& request, const std::function<void(const Picture&)>& frame);

// Renders the effect into an animated GIF.
void writePreviewGif(const std::string& path, const PreviewRequest& request);

// An animated, looping GIF, written frame by frame.
class GifWriter {
public:
    GifWriter(const std::string& path, int framesPerSecond);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    void add(const Picture& picture);
    // Completes the file; without it the file is left incomplete.
    void finish();

    struct File;

private:
    std::unique_ptr<File> file_;
};

// Layout of the drawing, for those that read the pictures back.
constexpr int kCapSize = 16;
constexpr int kPitch = 20;
constexpr int kMargin = 6;
Rgb keyCapCentre(int row, int column, const Picture& picture);

}  // namespace velmor::tool
