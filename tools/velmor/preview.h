// Lighting previews: the engine run frame by frame as an application runs
// it, each frame drawn as a picture of the key grid or the side strip.
#pragma once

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

// The effect's frames, drawn.
std::vector<Picture> renderPreview(const PreviewRequest& request);

// Writes an animated GIF, one frame per picture, looping.
void writeGif(const std::string& path, const std::vector<Picture>& frames, int framesPerSecond);

// Layout of the drawing, for those that read the pictures back.
constexpr int kCapSize = 16;
constexpr int kPitch = 20;
constexpr int kMargin = 6;
Rgb keyCapCentre(int row, int column, const Picture& picture);

}  // namespace velmor::tool
