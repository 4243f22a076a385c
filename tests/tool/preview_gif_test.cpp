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

// A decoded GIF, its frames laid over one another as a viewer shows them
// (each frame may hold only the rectangle that changed).
class Gif {
public:
    explicit Gif(const std::string& path) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        if (gif == nullptr) return;
        if (DGifSlurp(gif) == GIF_OK) decode(gif);
        DGifCloseFile(gif, &error);
    }
    bool decoded() const { return !pictures_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int frames() const { return static_cast<int>(pictures_.size()); }
    int delay(int frame) const { return delays_[frame]; }
    Rgb pixel(int frame, int x, int y) const { return pictures_[frame][y * width_ + x]; }
    Rgb capCentre(int frame, int row, int column) const {
        return pixel(frame, kMargin + column * kPitch + kCap / 2, kMargin + row * kPitch + kCap / 2);
    }

private:
    void decode(GifFileType* gif) {
        width_ = gif->SWidth;
        height_ = gif->SHeight;
        std::vector<Rgb> canvas(static_cast<size_t>(width_ * height_), Rgb{-1, -1, -1});
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const GifImageDesc& d = image.ImageDesc;
            const ColorMapObject* table = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
            for (int y = 0; y < d.Height; ++y) {
                for (int x = 0; x < d.Width; ++x) {
                    GifColorType c = table->Colors[image.RasterBits[y * d.Width + x]];
                    canvas[(d.Top + y) * width_ + d.Left + x] = {c.Red, c.Green, c.Blue};
                }
            }
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            delays_.push_back(control.DelayTime);
            pictures_.push_back(canvas);
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::vector<Rgb>> pictures_;
    std::vector<int> delays_;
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
