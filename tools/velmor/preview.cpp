// velmor preview: runs the lighting engine as an application does (the Set
// exports, the frame export and its callback, CVelmorHid_lightColorMix) and
// draws every frame as the board's key caps, each showing its cell of the
// engine's 6 x 22 grid, with the side strip below where the model has one;
// then writes a GIF or plays it in a terminal.
#include "preview.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "commands.h"

namespace velmor::tool {

namespace {

// The palette shared by both outputs. terminalFrame spells kCapEdge out as 90;90;104 inside its
// escape strings, so a change here must be repeated there.
const Rgb kCaseColour{28, 28, 34};
const Rgb kCapEdge{90, 90, 104};
const Rgb kUnlit{0, 0, 0};

constexpr int kRows = VELMOR_GRID_ROWS;
constexpr int kColumns = VELMOR_GRID_COLUMNS;
constexpr int kSideLeds = VELMOR_SIDE_LED_COUNT;
constexpr int kMaxFrames = 1000;
// A GIF counts delays in hundredths of a second, so the shortest delay of 2 caps the rate at 100 /
// 2 = 50 frames per second; --fps is checked against that cap for terminal playback as well.
constexpr int kHundredths = 100;
constexpr int kShortestGifDelay = 2;  // hundredths; browsers slow shorter ones down
constexpr int kMaxFramesPerSecond = kHundredths / kShortestGifDelay;
constexpr int kMaxDirection = 7;
constexpr char kDefaultModel[] = "VMTN104";

// The library's effects (velmor_KeyboardEffectNames, velmor_SideEffectNames).
struct Effects {
    const VelmorEffectName* names;
    int32_t count;
    const VelmorEffectName* begin() const { return names; }
    const VelmorEffectName* end() const { return names + count; }
};

Effects effectsOf(const VelmorEffectName* (*list)(int32_t*)) {
    Effects effects{nullptr, 0};
    effects.names = list(&effects.count);
    return effects;
}

// What the notes on unused options go by: the effects the direction changes,
// and those that answer key presses (no side effect does).
constexpr int32_t kDirectedEffects[] = {
    VELMOR_EFFECT_GRADIENT_WAVE, VELMOR_EFFECT_PATTERN_WAVE, VELMOR_EFFECT_LED_CHASE,
    VELMOR_EFFECT_ROW_RIPPLE,    VELMOR_EFFECT_RING_RIPPLE,  VELMOR_EFFECT_KEY_METER,
    VELMOR_EFFECT_AUTO_RIPPLE,   VELMOR_EFFECT_ROW_STREAKS,  VELMOR_EFFECT_SENSING_METER,
};
constexpr int32_t kDirectedSideEffects[] = {VELMOR_EFFECT_SIDE_WAVE};
constexpr int32_t kPressedEffects[] = {
    VELMOR_EFFECT_REACTIVE_KEY,   VELMOR_EFFECT_ROW_RIPPLE, VELMOR_EFFECT_RING_RIPPLE,
    VELMOR_EFFECT_REACTIVE_CROSS, VELMOR_EFFECT_KEY_METER,  VELMOR_EFFECT_BURST_RIPPLE,
};

template <size_t N>
bool among(const int32_t (&types)[N], int32_t type) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Names are matched without regard to case; numbers as they are.
const VelmorEffectName* findEffect(const Effects& effects, const std::string& wanted) {
    for (const VelmorEffectName& effect : effects) {
        if (strcasecmp(wanted.c_str(), effect.name) == 0 || wanted == std::to_string(effect.type)) return &effect;
    }
    return nullptr;
}

// Turns R,G,B into a colour or ends the command with a usage failure; no value is clamped, so 256
// is refused.
Rgb parseColour(const std::string& text) {
    Rgb colour;
    char extra = 0;
    // The trailing %c detects leftovers: "0,170,255" converts three items and passes, while
    // "0,170,255x" converts four and is refused. With fewer than three numbers the test
    // short-circuits before the range checks.
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &colour.red, &colour.green, &colour.blue, &extra) != 3 ||
        std::min({colour.red, colour.green, colour.blue}) < 0 || std::max({colour.red, colour.green, colour.blue}) > 255) {
        throw Failure(kUsage, fmt::format("colour {} is not R,G,B with each 0-255", text));
    }
    return colour;
}

// Reads ROW,COL@FRAME and accepts it only if it can take effect: the frame must be one that will
// be run, and the cell must hold a key in the chosen layout. With 100 frames the last accepted
// frame is 99, because frames count from 0.
Press parsePress(const std::string& text, const Layout& layout, int frames) {
    Press press{};
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d,%d@%d%c", &press.row, &press.column, &press.frame, &extra) != 3 ||
        press.frame < 0 || press.frame >= frames) {
        throw Failure(kUsage, fmt::format("press {} is not ROW,COL@FRAME with FRAME 0-{}", text, frames - 1));
    }
    // Some grid cells have no key in a given layout, so being inside the grid is not enough; capAt
    // returns null for a cell without one.
    if (capAt(layout, press.row, press.column) == nullptr) {
        throw Failure(kUsage, fmt::format("press {}: the {}-key layout has no key at row {}, column {}", text,
                                          layout.keyCount, press.row, press.column));
    }
    return press;
}

// What the frame callbacks fill: the displayable colour of every cell.
struct FrameColours {
    // Row after row: the cell at row 2, column 5 is entry 2 * 22 + 5 = 49. draw and terminalFrame
    // index it the same way. The callbacks are plain functions without a context argument, which
    // is why their results land in this one shared object.
    Rgb keys[kRows * kColumns];
    Rgb side[kSideLeds];
    Rgb sideBackground;
} frameColours;

// Ignores the cells it is handed and asks the mixing export for each one instead, so the picture
// shows the colour after the engine has mixed it. It has to run as the callback of the keyboard
// frame export, as runFrame arranges.
int keyboardFrame(LightCell*) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            LightColor c = CVelmorHid_lightColorMix(row, column);
            frameColours.keys[row * kColumns + column] = {c.red, c.green, c.blue};
        }
    }
    return 0;
}

// The side strip has no mixing export: an application weighs the cell's
// colour against the background by its level, as the keyboard mix does.
int sideFrame(LightCell* cells) {
    // startEngine sets this background before the first side frame.
    const Rgb& b = frameColours.sideBackground;
    for (int i = 0; i < kSideLeds; ++i) {
        const LightCell& c = cells[i];
        auto mix = [&](int colour, int background) {
            // Level 128 with colour 200 over background 0 gives 128 * 200 / 256 = 100. Dividing by
            // 256 while the weights add up to 255 makes a full 255 come out as 254. The clamp
            // keeps the result a valid colour component.
            return std::clamp((c.level * colour + (255 - c.level) * background) / 256, 0, 255);
        };
        frameColours.side[i] = {mix(c.red, b.red), mix(c.green, b.green), mix(c.blue, b.blue)};
    }
    return 0;
}

// One frame: the presses due now, then the frame export with its callback.
void runFrame(const PreviewRequest& request, int frame) {
    // Presses go in ahead of the frame export so that the engine knows of them when it computes
    // this frame. Several presses may share a frame; they are sent in command-line order.
    for (const Press& press : request.presses) {
        if (press.frame == frame) CVelmorHid_keyClickedSendXY(press.row, press.column);
    }
    // Only one of the two exports runs per frame, so the other part of frameColours is not
    // refreshed; draw and terminalFrame show that part as unlit instead of reading it.
    if (request.side) {
        CVelmorHid_sideLightColorRuning(sideFrame);
    } else {
        CVelmorHid_keyboardLightColorRuning(keyboardFrame);
    }
}

// A cap or strip LED: an edge that shows it when unlit, its colour inside.
void drawBox(Picture& picture, const Box& box, const Rgb& face) {
    // Nothing is clipped here, so the box must lie wholly inside the picture. The corner pixels
    // are skipped and keep the case colour that draw filled in beforehand.
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            bool edgeX = x == box.left || x == box.left + box.width - 1;
            bool edgeY = y == box.top || y == box.top + box.height - 1;
            if (edgeX && edgeY) continue;  // rounded corners
            picture.pixels[static_cast<size_t>(y * picture.width + x)] = edgeX || edgeY ? kCapEdge : face;
        }
    }
}

// Builds a complete picture from the colours the last runFrame left in frameColours, so it must be
// called after runFrame for the same frame. The whole area is filled with the case colour first,
// and caps and strip LEDs are painted over it.
Picture draw(const PreviewRequest& request) {
    const Layout& layout = *request.layout;
    Picture picture;
    picture.width = pictureWidth(layout);
    picture.height = pictureHeight(layout, request.sideLeds);
    picture.pixels.assign(static_cast<size_t>(picture.width * picture.height), kCaseColour);
    for (const Cap& cap : layout.caps) {
        drawBox(picture, capBox(cap), request.side ? kUnlit : frameColours.keys[cap.row * kColumns + cap.column]);
    }
    // Runs zero times for a model without a strip. In a keyboard preview of a model that has one,
    // the strip is still drawn, but unlit.
    for (int led = 0; led < request.sideLeds; ++led) {
        drawBox(picture, stripLedBox(layout, led, request.sideLeds), request.side ? frameColours.side[led] : kUnlit);
    }
    return picture;
}

// Sets a 24-bit background colour; the caller must add the reset sequence, or the colour would run
// on into the following text.
std::string ansiBackground(const Rgb& c) { return fmt::format("\x1b[48;2;{};{};{}m", c.red, c.green, c.blue); }

// A quarter of a key unit is one character; each cap begins with an edge
// mark so that an unlit cap still shows.
std::string terminalFrame(const PreviewRequest& request) {
    const Layout& layout = *request.layout;
    // Each character position first learns which cap covers it. A cap several lines tall is
    // entered on each of its lines, and positions left null are the gaps between caps, printed as
    // plain spaces.
    std::vector<std::vector<const Cap*>> lines(static_cast<size_t>(layout.lineCount),
                                               std::vector<const Cap*>(static_cast<size_t>(layout.widthQuarters)));
    for (const Cap& cap : layout.caps) {
        for (int line = cap.line; line < cap.line + cap.lines; ++line) {
            for (int x = cap.x; x < cap.x + cap.width; ++x) lines[line][x] = &cap;
        }
    }
    std::string text;
    for (const std::vector<const Cap*>& line : lines) {
        for (size_t x = 0; x < line.size(); ++x) {
            const Cap* cap = line[x];
            if (cap == nullptr) {
                text += ' ';
                continue;
            }
            Rgb colour = request.side ? kUnlit : frameColours.keys[cap->row * kColumns + cap->column];
            // The edge mark goes only on the leftmost character of a cap, on every line the cap
            // covers. A cap six quarters wide is therefore one mark followed by five coloured
            // blanks.
            bool first = static_cast<int>(x) == cap->x;
            text += ansiBackground(colour) + (first ? "\x1b[38;2;90;90;104m\u258f" : " ") + "\x1b[0m";
        }
        text += "\n";
    }
    // The strip takes one character per LED on a single extra line, which terminalLines has to
    // count too.
    if (request.sideLeds > 0) {
        for (int led = 0; led < request.sideLeds; ++led) {
            text += ansiBackground(request.side ? frameColours.side[led] : kUnlit) + "\x1b[38;2;90;90;104m\u258f\x1b[0m";
        }
        text += "\n";
    }
    return text;
}

// Must equal the number of newlines terminalFrame writes, since playback moves the cursor up by
// this amount to redraw in place. A layout of 6 lines with a strip needs 7; a wrong count would
// make the picture creep up or down the screen.
int terminalLines(const PreviewRequest& request) { return request.layout->lineCount + (request.sideLeds > 0 ? 1 : 0); }

// Plays the frames in place at the requested rate. The rate divides a million microseconds, so it
// must not be 0; the --fps check ensures at least 1. At 25 frames per second each frame lasts
// 40000 microseconds.
void playOnTerminal(const PreviewRequest& request, int framesPerSecond) {
    const auto frameTime = std::chrono::microseconds(1000000 / framesPerSecond);
    for (int frame = 0; frame < request.frames; ++frame) {
        // The deadline is taken before the frame is computed, so computing and printing count
        // towards the frame's time. A frame that overruns is followed at once by the next, whose
        // deadline starts afresh, so lost time is not made up by a burst.
        auto due = std::chrono::steady_clock::now() + frameTime;
        runFrame(request, frame);
        // The first frame has nothing above it to overwrite, so only later frames move the cursor
        // up.
        say("{}{}", frame == 0 ? "" : fmt::format("\x1b[{}A", terminalLines(request)), terminalFrame(request));
        std::fflush(out());
        std::this_thread::sleep_until(due);
    }
}

ColorInfoDataStu dark() {
    ColorInfoDataStu config{};
    config.ledType = -1;  // no effect: the group stays dark
    return config;
}

// Hands the request's effect to the engine and must come before the first runFrame. It is also
// needed after requestFrom, because sideStripLeds leaves its own probing effect set. For a side
// preview the keyboard group is set dark first, then the strip gets the effect.
void startEngine(const PreviewRequest& request) {
    CVelmorHid_SetKeyboardColorInfoDataStu(request.side ? dark() : request.config, request.keyCount,
                                           request.model.c_str(), request.side);
    if (request.side) {
        frameColours.sideBackground = {request.config.ledBgR, request.config.ledBgG, request.config.ledBgB};
        CVelmorHid_SetSideColorInfoDataStu(request.config, 0, std::list<int32_t>(kSideLeds, 1));
    }
}

void listEffects() {
    say("keyboard effects (velmor preview EFFECT):\n");
    for (const VelmorEffectName& e : effectsOf(velmor_KeyboardEffectNames)) say("  {:>3}  {}\n", e.type, e.name);
    say("side effects (velmor preview --side EFFECT):\n");
    for (const VelmorEffectName& e : effectsOf(velmor_SideEffectNames)) say("  {:>3}  {}\n", e.type, e.name);
}

// Filled in by the command-line parser, which holds references to these fields. The option
// pointers at the end let later code ask whether an option was really given, which a value equal
// to its default cannot show.
struct PreviewOptions {
    std::string effect;
    int direction = 0;
    bool multicolour = false;
    std::string colour = "0,170,255";
    std::string background = "0,0,0";
    int keys = 0;
    std::string model = kDefaultModel;
    int frames = 100;
    int framesPerSecond = 25;
    std::vector<std::string> presses;
    bool side = false;
    std::string out;
    bool tty = false;
    bool force = false;
    bool list = false;
    CLI::Option* directionOption = nullptr;
    CLI::Option* keysOption = nullptr;
    CLI::Option* pressOption = nullptr;
};

// The model's row of the device description table, its name matched
// without regard to case.
HidInfoStu modelRow(const std::string& model) {
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    std::string names;
    // The names are gathered while searching so that the failure can list every model. The row is
    // returned by value because the map it comes from is local.
    for (const auto& [name, row] : models) {
        if (strcasecmp(name.c_str(), model.c_str()) == 0) return row;
        names += (names.empty() ? "" : ", ") + name;
    }
    throw Failure(kUsage, fmt::format("unknown model {}; the models are {} (velmor models lists them)", model, names));
}

void noteUnused(const PreviewOptions& o, const VelmorEffectName& effect) {
    bool usesDirection = o.side ? among(kDirectedSideEffects, effect.type) : among(kDirectedEffects, effect.type);
    bool usesPresses = !o.side && among(kPressedEffects, effect.type);
    if (o.directionOption->count() > 0 && !usesDirection) {
        fmt::print(stderr, "velmor: note: {} does not use --direction\n", effect.name);
    }
    if (o.pressOption->count() > 0 && !usesPresses) {
        fmt::print(stderr, "velmor: note: {} does not react to --press\n", effect.name);
    }
}

PreviewRequest requestFrom(const PreviewOptions& o) {
    const VelmorEffectName* effect =
        findEffect(effectsOf(o.side ? velmor_SideEffectNames : velmor_KeyboardEffectNames), o.effect);
    if (effect == nullptr) {
        throw Failure(kUsage, fmt::format("unknown {}effect {} (velmor preview --list lists them)", o.side ? "side " : "",
                                          o.effect));
    }
    HidInfoStu model = modelRow(o.model);
    PreviewRequest request;
    request.keyCount = o.keysOption->count() > 0 ? o.keys : model.keyNum;
    request.layout = layoutFor(request.keyCount);
    if (request.layout == nullptr) {
        throw Failure(kUsage, fmt::format("--keys must be {}: the key counts whose layout velmor draws",
                                          layoutKeyCounts()));
    }
    request.model = model.hidName;
    request.sideLeds = sideStripLeds(request.model, request.keyCount);
    if (o.side && request.sideLeds == 0) {
        throw Failure(kUsage, fmt::format("the {} ({}) has no side light strip (velmor models shows which models have "
                                          "one)", model.likeName, model.hidName));
    }
    Rgb mode = parseColour(o.colour);
    Rgb background = parseColour(o.background);
    request.config = {o.side ? 1 : 0, effect->type, 0, 0, mode.red, mode.green, mode.blue,
                      background.red, background.green, background.blue, o.direction, o.multicolour ? 1 : 0, 1, 0};
    request.frames = o.frames;
    request.side = o.side;
    for (const std::string& press : o.presses) request.presses.push_back(parsePress(press, *request.layout, o.frames));
    noteUnused(o, *effect);
    return request;
}

// GIF frame delays are whole hundredths of a second.
int gifDelay(int framesPerSecond) {
    // 25 frames per second gives exactly 4 hundredths and no note. 30 gives 3.33, rounded to 3;
    // since 3 * 30 = 90 is not 100, the note says that it plays at 33.3.
    int delay = std::max(kShortestGifDelay, static_cast<int>(std::lround(double(kHundredths) / framesPerSecond)));
    if (delay * framesPerSecond != kHundredths) {
        fmt::print(stderr, "velmor: note: --fps {} plays as {:.3g} frames per second: a GIF's frame delay is a whole "
                           "number of hundredths of a second\n",
                   framesPerSecond, double(kHundredths) / delay);
    }
    return delay;
}

}  // namespace

// Reads the pixel at the centre of the cap's box, which is its face and not its edge when the box
// is at least three pixels wide and high. The caller must name a cell that has a cap in this
// layout.
Rgb capColour(const Picture& picture, const Layout& layout, int row, int column) {
    Box box = capBox(*capAt(layout, row, column));
    return picture.at(box.left + box.width / 2, box.top + box.height / 2);
}

// sideWave in multicolour colours the model's strip LEDs from its table and
// leaves every other LED black; a model without a table gets none.
int sideStripLeds(const std::string& model, int keyCount) {
    // White on black with the multicolour flag set. The probe replaces whatever effects the engine
    // had, so startEngine has to run afterwards.
    ColorInfoDataStu wave{1, VELMOR_EFFECT_SIDE_WAVE, 0, 0, 255, 255, 255, 0, 0, 0, 0, 1, 1, 0};
    CVelmorHid_SetKeyboardColorInfoDataStu(dark(), keyCount, model.c_str(), true);
    CVelmorHid_SetSideColorInfoDataStu(wave, 0, std::list<int32_t>(kSideLeds, 1));
    // A callback passed as a plain function pointer cannot capture, but it can reach a static
    // local. The count is therefore reset on each call, and two calls must not overlap.
    static int lit;
    lit = 0;
    CVelmorHid_sideLightColorRuning([](LightCell* cells) {
        // An LED counts as lit when its three components add up to more than 0.
        for (int i = 0; i < kSideLeds; ++i) lit += cells[i].red + cells[i].green + cells[i].blue > 0 ? 1 : 0;
        return 0;
    });
    return lit;
}

// Runs the frames strictly in order, because the engine moves on by one frame per call. The
// picture is a temporary, so the receiver must copy whatever it wants to keep after returning.
void renderPreview(const PreviewRequest& request, const std::function<void(const Picture&)>& frame) {
    startEngine(request);
    for (int number = 0; number < request.frames; ++number) {
        runFrame(request, number);
        frame(draw(request));
    }
}

void writePreviewGif(const std::string& path, const PreviewRequest& request, int delay) {
    // If rendering or adding a frame throws, finish is skipped and the writer is destroyed
    // unfinished, so no partial file takes the place of an existing one.
    GifWriter gif(path, delay);
    renderPreview(request, [&](const Picture& picture) { gif.add(picture); });
    gif.finish();
}

Command addPreviewCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("preview", "Preview a lighting effect as an animated GIF or in the terminal");
    app->footer("The engine computes one frame per call, as an application calls it; --fps is the rate the frames\n"
                "are shown at. Brightness and speed are the application's: it scales the colours it sends and\n"
                "paces the frame calls, so the preview has no such options.");
    auto o = std::make_shared<PreviewOptions>();
    app->add_option("EFFECT", o->effect, "Effect name (any case) or number (see --list)");
    o->directionOption = app->add_option("--direction", o->direction, "Direction value")
                             ->capture_default_str()
                             ->check(CLI::Range(0, kMaxDirection));
    app->add_flag("--multicolour", o->multicolour, "Paint from the built-in palettes");
    app->add_option("--colour", o->colour, "Mode colour R,G,B")->capture_default_str();
    app->add_option("--background", o->background, "Background colour R,G,B")->capture_default_str();
    o->keysOption = app->add_option("--keys", o->keys, "Key count of the layout: " + layoutKeyCounts() + " (default: the model's)");
    app->add_option("--model", o->model, "Model name (see velmor models)")->capture_default_str();
    app->add_option("--frames", o->frames, "Number of frames")->capture_default_str()->check(CLI::Range(1, kMaxFrames));
    app->add_option("--fps", o->framesPerSecond, "Frames per second shown (a GIF rounds to whole hundredths)")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxFramesPerSecond));
    o->pressOption = app->add_option("--press", o->presses, "A key press ROW,COL@FRAME (repeatable)");
    app->add_flag("--side", o->side, "Preview a side-strip effect on the model's side strip");
    CLI::Option* gif = app->add_option("--out", o->out,
                                       "Write an animated GIF to this file (a file replaced keeps its permissions)");
    CLI::Option* tty = app->add_flag("--tty", o->tty, "Play it in a truecolour terminal");
    app->add_flag("--force", o->force, "Play with --tty even when standard output is not a terminal");
    CLI::Option* list = app->add_flag("--list", o->list, "List the effects");
    gif->excludes(tty)->excludes(list);
    tty->excludes(list);
    return {app, [o] {
                if (o->list) return listEffects();
                if (o->effect.empty()) throw Failure(kUsage, "preview needs an EFFECT (velmor preview --list lists them)");
                if (o->out.empty() && !o->tty) throw Failure(kUsage, "preview needs --out FILE.gif or --tty");
                if (o->tty && !o->force && !outIsTerminal()) {
                    throw Failure(kUsage, "--tty needs a terminal on standard output (--force plays there anyway)");
                }
                startLibrary(false);
                PreviewRequest request = requestFrom(*o);
                if (o->tty) {
                    startEngine(request);
                    return playOnTerminal(request, o->framesPerSecond);
                }
                int delay = gifDelay(o->framesPerSecond);
                writePreviewGif(o->out, request, delay);
                say("wrote {} ({} frames, {} hundredths of a second each)\n", o->out, request.frames, delay);
            }};
}

}  // namespace velmor::tool
