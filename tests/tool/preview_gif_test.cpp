// Preview GIFs decoded with giflib: size, frame count and delay follow the
// options, every cap of the model's layout shows its cell's colour while the
// places without a cap stay the colour of the case, and the layout table
// agrees with the library's key matrix.
#include <gif_lib.h>
#include <limits.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <set>

#include "keytables/builtin_keys.h"
#include "layouts.h"
#include "tool/tool_runner.h"

namespace {

using velmor::tool::Box;
using velmor::tool::Cap;
using velmor::tool::Layout;

// The channels are ints rather than bytes so that a value outside 0 to 255 can mark a pixel that
// no frame has painted.
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};
// GoogleTest prints a colour through this when a comparison fails, as in 199,99,49.
std::ostream& operator<<(std::ostream& s, const Rgb& c) { return s << c.red << ',' << c.green << ',' << c.blue; }

// The expected colours of the picture apart from the key light: kCase between the caps, kEdge on a
// cap's rim. Both are compared exactly, so a change to either colour in the tool's drawing has to
// be made here too.
const Rgb kCase{28, 28, 34};
const Rgb kEdge{90, 90, 104};

// What the engine's colour mix shows for a cell at full level: 255 x v / 256.
Rgb fullLevel(Rgb c) { return {255 * c.red / 256, 255 * c.green / 256, 255 * c.blue / 256}; }

// Null where the matrix has no key at the cap's cell. Callers that build a std::string from the
// result have to rule that out first.
const char* keyName(const Cap& cap) { return velmor::keytables::builtInMatrix[cap.row][cap.column].name; }

// A decoded GIF, its frames laid over one another as a viewer shows them
// (each frame may hold only the rectangle that changed).
class Gif {
public:
    // A file that cannot be opened or read through leaves pictures_ empty, which decoded() reports
    // as false. decode() copies the pixels and delays out, so nothing here refers to giflib's
    // memory once the file is closed.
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
    // In hundredths of a second, the unit GIF stores. The index is not checked, here or in
    // pixel(), so tests assert decoded() and the frame count before they ask.
    int delay(int frame) const { return delays_[frame]; }
    Rgb pixel(int frame, int x, int y) const { return pictures_[frame][y * width_ + x]; }
    Rgb centre(int frame, const Box& box) const {
        return pixel(frame, box.left + box.width / 2, box.top + box.height / 2);
    }

private:
    // One canvas is carried from frame to frame and a copy is stored after each, so a frame that
    // holds a small rectangle still yields a full picture. Pixels are written whatever their
    // index, with no regard to transparency or disposal.
    void decode(GifFileType* gif) {
        width_ = gif->SWidth;
        height_ = gif->SHeight;
        // No colour in a GIF equals -1,-1,-1, so a spot left unpainted by the first frame fails
        // the colour checks instead of passing as black.
        std::vector<Rgb> canvas(static_cast<size_t>(width_ * height_), Rgb{-1, -1, -1});
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const GifImageDesc& d = image.ImageDesc;
            // A frame's own colour table takes precedence over the one shared by the whole file.
            const ColorMapObject* table = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
            for (int y = 0; y < d.Height; ++y) {
                for (int x = 0; x < d.Width; ++x) {
                    GifColorType c = table->Colors[image.RasterBits[y * d.Width + x]];
                    canvas[(d.Top + y) * width_ + d.Left + x] = {c.Red, c.Green, c.Blue};
                }
            }
            // Zeroed first because a frame without a graphics control block leaves it untouched;
            // its delay then reads as 0.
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

TEST(LayoutTable, EveryCapIsAKeyOfTheLibrarysMatrixAtItsRealWidth) {
    // Widths in quarters of a key unit, by the key's name in the matrix.
    const std::map<std::string, int> wide = {{"Backspace", 8}, {"Tab", 6},       {"\\|", 6},        {"Caps", 7},
                                             {"Enter", 9},     {"Left Shift", 9}, {"Right Shift", 11}, {"Space", 25},
                                             {"Left Ctrl", 5}, {"Left Win", 5},  {"Left Alt", 5},   {"Right Alt", 5},
                                             {"Fn", 5},        {"Context Menu", 5}, {"Right Ctrl", 5}, {"Num 0", 8}};
    // The cells set catches two caps that share a matrix cell, and the taken grid, one entry per
    // quarter unit on each line, catches caps that overlap in the picture. Space at 25 quarters,
    // for example, fills 25 neighbouring entries, 6.25 key units.
    for (const Layout& layout : velmor::tool::layouts()) {
        SCOPED_TRACE(layout.keyCount);
        EXPECT_EQ(layout.caps.size(), static_cast<size_t>(layout.keyCount));
        std::set<std::pair<int, int>> cells;
        std::vector<std::vector<bool>> taken(static_cast<size_t>(layout.lineCount),
                                             std::vector<bool>(static_cast<size_t>(layout.widthQuarters)));
        for (const Cap& cap : layout.caps) {
            // This has to stop the test, since the lookups below turn the name into a std::string,
            // which must not be built from null.
            ASSERT_NE(keyName(cap), nullptr) << "no key at " << cap.row << "," << cap.column;
            EXPECT_TRUE(cells.insert({cap.row, cap.column}).second) << keyName(cap);
            auto w = wide.find(keyName(cap));
            EXPECT_EQ(cap.width, w != wide.end() ? w->second : velmor::tool::kQuartersPerKey) << keyName(cap);
            const bool tall = std::string(keyName(cap)) == "Num +" || std::string(keyName(cap)) == "Num Enter";
            EXPECT_EQ(cap.lines, tall ? 2 : 1) << keyName(cap);
            // The two bounds are asserted, not just expected, because the loops below index taken
            // with them.
            ASSERT_LE(cap.x + cap.width, layout.widthQuarters) << keyName(cap);
            ASSERT_LE(cap.line + cap.lines, layout.lineCount) << keyName(cap);
            for (int line = cap.line; line < cap.line + cap.lines; ++line) {
                for (int x = cap.x; x < cap.x + cap.width; ++x) {
                    EXPECT_FALSE(taken[line][x]) << keyName(cap) << " overlaps another cap";
                    taken[line][x] = true;
                }
            }
        }
    }
    // The smaller boards: no function row on 61 keys, no numpad on either.
    EXPECT_EQ(velmor::tool::capAt(*velmor::tool::layoutFor(61), 0, 0), nullptr);
    EXPECT_EQ(velmor::tool::capAt(*velmor::tool::layoutFor(87), 1, 18), nullptr);
    // The same cell does hold a cap on the 104-key board, so the null for 87 keys comes from the
    // smaller layout and not from a cell that is empty everywhere.
    EXPECT_NE(velmor::tool::capAt(*velmor::tool::layoutFor(104), 1, 18), nullptr);
}

TEST_F(ToolTest, StaticPreviewShowsTheMixedColourInEveryCapOfTheModelsLayout) {
    for (const Layout& layout : velmor::tool::layouts()) {
        SCOPED_TRACE(layout.keyCount);
        ToolRun run = velmor("preview STATICLIGHT --colour 200,100,50 --background 0,90,0 --frames 2 --keys " +
                             std::to_string(layout.keyCount) + " --out " + file("static.gif"));
        ASSERT_EQ(run.status, 0) << run.err;
        Gif gif(file("static.gif"));
        ASSERT_TRUE(gif.decoded());
        ASSERT_EQ(gif.frames(), 2);
        EXPECT_EQ(gif.width(), velmor::tool::pictureWidth(layout));
        EXPECT_EQ(gif.height(), velmor::tool::pictureHeight(layout, 0));
        // Marks the pixels inside the cap boxes; the rest must be case colour. Corners of a box
        // count as cap here, so their colour is not checked.
        std::vector<bool> onCap(static_cast<size_t>(gif.width() * gif.height()));
        for (const Cap& cap : layout.caps) {
            Box box = velmor::tool::capBox(cap);
            for (int y = box.top; y < box.top + box.height; ++y) {
                for (int x = box.left; x < box.left + box.width; ++x) onCap[y * gif.width() + x] = true;
            }
        }
        for (int frame = 0; frame < gif.frames(); ++frame) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame);
            for (const Cap& cap : layout.caps) {
                Box box = velmor::tool::capBox(cap);
                // 200,100,50 becomes 199,99,49: 255 x 200 / 256 is 199.2, and integer division
                // drops the fraction. The green background must not show through.
                EXPECT_EQ(gif.centre(frame, box), fullLevel({200, 100, 50})) << keyName(cap);
                EXPECT_EQ(gif.pixel(frame, box.left, box.top + 1), kEdge) << keyName(cap);
            }
            // Counted and checked once per frame, so a wrong background gives one failure with a
            // number rather than one for each pixel.
            int offCapNotCase = 0;
            for (int y = 0; y < gif.height(); ++y) {
                for (int x = 0; x < gif.width(); ++x) {
                    offCapNotCase += !onCap[y * gif.width() + x] && !(gif.pixel(frame, x, y) == kCase) ? 1 : 0;
                }
            }
            EXPECT_EQ(offCapNotCase, 0) << "pixels off the caps that are not the case colour";
        }
    }
}

TEST_F(ToolTest, UnlitCapsStayVisibleAgainstTheCase) {
    ToolRun run = velmor("preview staticLight --colour 0,0,0 --frames 1 --model vmar87 --out " + file("dark.gif"));
    ASSERT_EQ(run.status, 0) << run.err;
    Gif gif(file("dark.gif"));
    ASSERT_TRUE(gif.decoded());
    const Layout& layout = *velmor::tool::layoutFor(87);
    EXPECT_EQ(gif.width(), velmor::tool::pictureWidth(layout));
    for (const Cap& cap : layout.caps) {
        Box box = velmor::tool::capBox(cap);
        // Black stays 0,0,0 after the mix, darker than the case at 28,28,34, and the lighter rim
        // checked next sets the cap apart.
        EXPECT_EQ(gif.centre(0, box), (Rgb{0, 0, 0})) << keyName(cap);
        EXPECT_EQ(gif.pixel(0, box.left + 1, box.top), kEdge) << keyName(cap);
    }
}

TEST_F(ToolTest, SizeFrameCountAndDelayFollowTheOptionsInWholeHundredths) {
    const Layout& board = *velmor::tool::layoutFor(104);  // the default model's
    struct Case {
        std::string args;
        int frames, delay;
        std::string note;
    };
    // Delays are whole hundredths: 50 frames per second gives 100 / 50 = 2, while 30 would need
    // 3.33 and gets 3, which plays at 100 / 3 = 33.3 and earns a note. Without --fps the delay is
    // 4, or 25 frames per second.
    const std::vector<Case> cases = {
        {"breathing --frames 7", 7, 4, ""},
        {"rowRipple --multicolour --press 3,8@0 --press 1,3@2 --frames 5 --fps 50", 5, 2, ""},
        {"16 --frames 2 --fps 10", 2, 10, ""},
        {"pulse --frames 3 --fps 30", 3, 3, "velmor: note: --fps 30 plays as 33.3 frames per second"},
        {"twinkle --frames 2 --direction 1", 2, 4, "velmor: note: twinkle does not use --direction"},
        {"staticLight --frames 2 --press 3,8@0", 2, 4, "velmor: note: staticLight does not react to --press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = velmor("preview " + c.args + " --out " + file("p.gif"));
        ASSERT_EQ(run.status, 0) << run.err;
        // rfind with position 0 tests for a prefix, and an empty note matches whatever was
        // printed. The next check closes that gap: errors must be empty exactly when no note is
        // expected.
        EXPECT_EQ(run.err.rfind(c.note, 0), 0u) << run.err;
        EXPECT_EQ(run.err.empty(), c.note.empty()) << run.err;
        Gif gif(file("p.gif"));
        ASSERT_TRUE(gif.decoded());
        EXPECT_EQ(gif.width(), velmor::tool::pictureWidth(board));
        EXPECT_EQ(gif.height(), velmor::tool::pictureHeight(board, 0));
        ASSERT_EQ(gif.frames(), c.frames);
        EXPECT_EQ(gif.delay(c.frames - 1), c.delay);
    }
}

TEST_F(ToolTest, AGifThatCannotBeCompletedLeavesNothingBehind) {
    std::filesystem::create_directory(file("taken"));  // --out names a folder: the rename fails
    ToolRun run = velmor("preview staticLight --frames 2 --out " + file("taken"));
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(run.err.rfind("velmor: cannot write " + file("taken") + ": ", 0), 0u) << run.err;
    // Looks for the temporary file by its prefix, since the rename fails after the GIF has been
    // written under that name.
    for (const auto& entry : std::filesystem::directory_iterator(file(""))) {
        EXPECT_EQ(entry.path().filename().string().rfind(".velmor-gif-", 0), std::string::npos) << entry.path();
    }
}

// A GIF takes the place of a file that is there, whole.
TEST_F(ToolTest, AGifReplacesTheFileThatIsThere) {
    const std::string gif = writeFile("there.gif", 10);
    ToolRun run = velmor("preview staticLight --frames 2 --out " + gif);
    ASSERT_EQ(run.status, 0) << run.err;
    // A GIF's header and screen descriptor alone take 13 bytes, so a larger size shows that the
    // old content gave way.
    EXPECT_GT(std::filesystem::file_size(gif), 10u);
    for (const auto& entry : std::filesystem::directory_iterator(file(""))) {
        EXPECT_EQ(entry.path().filename().string().rfind(".velmor-gif-", 0), std::string::npos) << entry.path();
    }
}

// Permissions and signals are Linux's.
#ifndef _WIN32
// The GIF replaces a file with one of the same permissions, and a new one
// gets those the umask leaves; its temporary name fits wherever the name
// asked for fits, up to the longest a folder takes.
TEST_F(ToolTest, AGifKeepsThePermissionsOfTheFileItReplacesAndTakesAnyNameThatFits) {
    struct Case {
        std::string name;
        int existing;  // its permissions; -1: no file there yet
        int expected;
    };
    // With umask 027 a new file gets 0666 less 027, which is 0640. Both existing files have other
    // modes, so neither 0600 nor 0664 could come from the umask. The long name has NAME_MAX - 5 +
    // 4 characters, 254 where NAME_MAX is 255.
    const std::vector<Case> cases = {
        {"private.gif", 0600, 0600},
        {"shared.gif", 0664, 0664},
        {"new.gif", -1, 0640},
        {std::string(NAME_MAX - 5, 'n') + ".gif", -1, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size() > 20 ? std::to_string(c.name.size()) + " characters" : c.name);
        const std::string gif = file(c.name);
        if (c.existing >= 0) {
            writeFile(c.name, 10);
            // Set explicitly because the mode of a freshly written file depends on the umask the
            // test itself runs under.
            ASSERT_EQ(chmod(gif.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        ToolRun run = velmor("preview staticLight --frames 2 --out " + gif, "umask 027; ");
        ASSERT_EQ(run.status, 0) << run.err;
        struct stat info{};
        ASSERT_EQ(stat(gif.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, static_cast<mode_t>(c.expected));
        EXPECT_GT(info.st_size, 10);
    }
}

TEST_F(ToolTest, AnInterruptedGifLeavesNothingBehind) {
    auto partials = [&] {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(file(""))) {
            found += entry.path().filename().string().rfind(".velmor-gif-", 0) == 0 ? 1 : 0;
        }
        return found;
    };
    // A thousand frames keep the tool busy long enough for the signal to arrive while the GIF is
    // still being written.
    pid_t tool = start("preview twinkle --multicolour --frames 1000 --out " + file("long.gif"));
    // Polls every half millisecond, for about ten seconds at the least, until the temporary file
    // appears. The assertion after it makes sure the interrupt comes while there is something to
    // clean up.
    for (int wait = 0; wait < 20000 && partials() == 0; ++wait) usleep(500);
    ASSERT_EQ(partials(), 1);
    kill(tool, SIGINT);
    ToolRun run = stopped(tool);
    // 128 plus the signal number is the shell's convention for a process ended by a signal: 130
    // for SIGINT.
    EXPECT_EQ(run.status, 128 + SIGINT) << run.out << run.err;
    EXPECT_EQ(partials(), 0);
    EXPECT_FALSE(std::filesystem::exists(file("long.gif")));
}

#endif

}  // namespace
