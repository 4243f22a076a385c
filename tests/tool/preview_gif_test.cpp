// Preview GIFs decoded with giflib: size, frame count and delay follow the
// options, and a static light shows its mixed colour in every key cap while
// the places without a key stay the colour of the case.
#include <gif_lib.h>

#include "keytables/builtin_keys.h"
#include "tool/tool_runner.h"

namespace {

// The drawing: 16-pixel caps every 20 pixels inside a 6-pixel margin.
constexpr int kMargin = 6;
constexpr int kPitch = 20;
constexpr int kCap = 16;
constexpr int kKeyboardWidth = 448;
constexpr int kKeyboardHeight = 128;
constexpr int kSideWidth = 610;
constexpr int kSideHeight = 28;
constexpr int kSidePitch = 10;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};
std::ostream& operator<<(std::ostream& s, const Rgb& c) { return s << c.red << ',' << c.green << ',' << c.blue; }

const Rgb kCase{18, 18, 22};

// What the engine's colour mix shows for a cell at full level: 255 x v / 256.
Rgb fullLevel(Rgb c) { return {255 * c.red / 256, 255 * c.green / 256, 255 * c.blue / 256}; }

class Gif {
public:
    explicit Gif(const std::string& path) {
        int error = 0;
        gif_ = DGifOpenFileName(path.c_str(), &error);
        if (gif_ != nullptr && DGifSlurp(gif_) != GIF_OK) {
            DGifCloseFile(gif_, &error);
            gif_ = nullptr;
        }
    }
    ~Gif() {
        int error = 0;
        if (gif_ != nullptr) DGifCloseFile(gif_, &error);
    }
    bool decoded() const { return gif_ != nullptr; }
    int width() const { return gif_->SWidth; }
    int height() const { return gif_->SHeight; }
    int frames() const { return gif_->ImageCount; }
    int delay(int frame) const {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif_, frame, &control);
        return control.DelayTime;
    }
    Rgb pixel(int frame, int x, int y) const {
        const SavedImage& image = gif_->SavedImages[frame];
        const ColorMapObject* table = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif_->SColorMap;
        GifColorType c = table->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
        return {c.Red, c.Green, c.Blue};
    }
    Rgb capCentre(int frame, int row, int column) const {
        return pixel(frame, kMargin + column * kPitch + kCap / 2, kMargin + row * kPitch + kCap / 2);
    }

private:
    GifFileType* gif_ = nullptr;
};

TEST_F(ToolTest, StaticPreviewShowsTheMixedColourInEveryKeyCap) {
    ToolRun run = velmor("preview staticLight --colour 200,100,50 --background 0,90,0 --frames 3 --out " +
                         file("static.gif"));
    ASSERT_EQ(run.status, 0) << run.err;
    Gif gif(file("static.gif"));
    ASSERT_TRUE(gif.decoded());
    ASSERT_EQ(gif.frames(), 3);
    const Rgb shown = fullLevel({200, 100, 50});
    for (int frame = 0; frame < gif.frames(); ++frame) {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 22; ++column) {
                SCOPED_TRACE(::testing::Message() << "frame " << frame << ", cell " << row << "," << column);
                bool key = velmor::keytables::builtInMatrix[row][column].name != nullptr;
                EXPECT_EQ(gif.capCentre(frame, row, column), key ? shown : kCase);
            }
        }
        EXPECT_EQ(gif.pixel(frame, 0, 0), kCase);
    }
}

TEST_F(ToolTest, SizeFrameCountAndDelayFollowTheOptions) {
    struct Case {
        std::string args;
        int width, height, frames, delay;
    };
    const std::vector<Case> cases = {
        {"breathing --frames 7", kKeyboardWidth, kKeyboardHeight, 7, 4},
        {"rowRipple --multicolour --press 3,8@0 --press 1,3@2 --frames 5 --fps 50", kKeyboardWidth,
         kKeyboardHeight, 5, 2},
        {"16 --frames 2 --fps 10", kKeyboardWidth, kKeyboardHeight, 2, 10},
        {"--side sideWave --multicolour --model VMAR87 --frames 4", kSideWidth, kSideHeight, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = velmor("preview " + c.args + " --out " + file("p.gif"));
        ASSERT_EQ(run.status, 0) << run.err;
        Gif gif(file("p.gif"));
        ASSERT_TRUE(gif.decoded());
        EXPECT_EQ(gif.width(), c.width);
        EXPECT_EQ(gif.height(), c.height);
        ASSERT_EQ(gif.frames(), c.frames);
        EXPECT_EQ(gif.delay(c.frames - 1), c.delay);
    }
}

TEST_F(ToolTest, StaticSidePreviewLightsEveryStripLed) {
    ToolRun run = velmor("preview --side sideStatic --colour 10,200,30 --frames 2 --out " + file("side.gif"));
    ASSERT_EQ(run.status, 0) << run.err;
    Gif gif(file("side.gif"));
    ASSERT_TRUE(gif.decoded());
    for (int led = 0; led < 60; ++led) {
        EXPECT_EQ(gif.pixel(1, kMargin + led * kSidePitch + 4, kSideHeight / 2), fullLevel({10, 200, 30})) << led;
    }
}

}  // namespace
