// velmor preview: runs the lighting engine as an application does (the Set
// export, the frame export and its callback, CVelmorHid_lightColorMix) and
// draws every frame as key caps at their places on the 6 x 22 grid, or as
// the 60-LED side strip; then writes a GIF or plays it in a terminal.
#include "preview.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "commands.h"

namespace velmor::tool {

namespace {

const Rgb kCaseColour{18, 18, 22};

constexpr int kRows = VELMOR_GRID_ROWS;
constexpr int kColumns = VELMOR_GRID_COLUMNS;
constexpr int kSideLeds = VELMOR_SIDE_LED_COUNT;
constexpr int kSideCellWidth = 8;
constexpr int kSidePitch = 10;

struct Effect {
    int type;
    const char* name;
};

constexpr Effect kKeyboardEffects[] = {
    {VELMOR_EFFECT_STATIC_LIGHT, "staticLight"},     {VELMOR_EFFECT_BREATHING, "breathing"},
    {VELMOR_EFFECT_GRADIENT_WAVE, "gradientWave"},   {VELMOR_EFFECT_PULSE, "pulse"},
    {VELMOR_EFFECT_PATTERN_WAVE, "patternWave"},     {VELMOR_EFFECT_LED_CHASE, "ledChase"},
    {VELMOR_EFFECT_REACTIVE_KEY, "reactiveKey"},     {VELMOR_EFFECT_ROW_RIPPLE, "rowRipple"},
    {VELMOR_EFFECT_RING_RIPPLE, "ringRipple"},       {VELMOR_EFFECT_TWINKLE, "twinkle"},
    {VELMOR_EFFECT_REACTIVE_CROSS, "reactiveCross"}, {VELMOR_EFFECT_KEY_METER, "keyMeter"},
    {VELMOR_EFFECT_AUTO_RIPPLE, "autoRipple"},       {VELMOR_EFFECT_ROW_STREAKS, "rowStreaks"},
    {VELMOR_EFFECT_BURST_RIPPLE, "burstRipple"},     {VELMOR_EFFECT_SENSING_METER, "sensingMeter"},
};

constexpr Effect kSideEffects[] = {
    {VELMOR_EFFECT_SIDE_STATIC, "sideStatic"},       {VELMOR_EFFECT_SIDE_BREATHING, "sideBreathing"},
    {VELMOR_EFFECT_SIDE_WAVE, "sideWave"},           {VELMOR_EFFECT_SIDE_COLLISION, "sideCollision"},
    {VELMOR_EFFECT_SIDE_PULSE, "sidePulse"},         {VELMOR_EFFECT_SIDE_OFF, "sideOff"},
};

// Where the full-size layout has a key ('K'); the application's own layout,
// the same as the library's built-in key matrix.
constexpr const char* kKeyLayout[kRows] = {
    "K.KKKK.KKKKKKKKKKK....",
    "KKKKKKKKKKKKK.KKKKKKKK",
    "KKKKKKKKKKKKK.KKKKKKKK",
    "K.KKKKKKKKKKK.K...KKK.",
    "K.KKKKKKKKKK..K.K.KKKK",
    "KKK...K...KKKK.KKKK.K.",
};

bool hasKey(int row, int column) { return kKeyLayout[row][column] == 'K'; }

template <size_t N>
const Effect* findEffect(const Effect (&effects)[N], const std::string& wanted) {
    for (const Effect& effect : effects) {
        if (wanted == effect.name || wanted == std::to_string(effect.type)) return &effect;
    }
    return nullptr;
}

Rgb parseColour(const std::string& text) {
    Rgb colour;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &colour.red, &colour.green, &colour.blue, &extra) != 3 ||
        std::min({colour.red, colour.green, colour.blue}) < 0 || std::max({colour.red, colour.green, colour.blue}) > 255) {
        throw Failure(kUsage, fmt::format("colour {} is not R,G,B with each 0-255", text));
    }
    return colour;
}

Press parsePress(const std::string& text, int frames) {
    Press press{};
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d,%d@%d%c", &press.row, &press.column, &press.frame, &extra) != 3 ||
        press.row < 0 || press.row >= kRows || press.column < 0 || press.column >= kColumns || press.frame < 0 ||
        press.frame >= frames) {
        throw Failure(kUsage, fmt::format("press {} is not ROW,COL@FRAME within the 6 x 22 grid and the frames", text));
    }
    return press;
}

// What the frame callbacks fill: the displayable colour of every cell.
struct FrameColours {
    Rgb cells[kRows * kColumns];
    Rgb sideBackground;
} frameColours;

int keyboardFrame(LightCell*) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            LightColor c = CVelmorHid_lightColorMix(row, column);
            frameColours.cells[row * kColumns + column] = {c.red, c.green, c.blue};
        }
    }
    return 0;
}

// The side strip has no mixing export: an application weighs the cell's
// colour against the background by its level, as the keyboard mix does.
int sideFrame(LightCell* cells) {
    const Rgb& b = frameColours.sideBackground;
    for (int i = 0; i < kSideLeds; ++i) {
        const LightCell& c = cells[i];
        auto mix = [&](int colour, int background) {
            return std::clamp((c.level * colour + (255 - c.level) * background) / 256, 0, 255);
        };
        frameColours.cells[i] = {mix(c.red, b.red), mix(c.green, b.green), mix(c.blue, b.blue)};
    }
    return 0;
}

// One frame: the presses due now, then the frame export with its callback.
void runFrame(const PreviewRequest& request, int frame) {
    for (const Press& press : request.presses) {
        if (press.frame == frame) CVelmorHid_keyClickedSendXY(press.row, press.column);
    }
    if (request.side) {
        CVelmorHid_sideLightColorRuning(sideFrame);
    } else {
        CVelmorHid_keyboardLightColorRuning(keyboardFrame);
    }
}

void fill(Picture& picture, int x0, int y0, int width, int height, const Rgb& colour) {
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            bool corner = (x == x0 || x == x0 + width - 1) && (y == y0 || y == y0 + height - 1);
            if (!corner) picture.pixels[y * picture.width + x] = colour;
        }
    }
}

Picture blank(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width * height), kCaseColour);
    return picture;
}

Picture drawKeyboard() {
    Picture picture = blank(2 * kMargin + kColumns * kPitch - (kPitch - kCapSize),
                            2 * kMargin + kRows * kPitch - (kPitch - kCapSize));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (!hasKey(row, column)) continue;
            fill(picture, kMargin + column * kPitch, kMargin + row * kPitch, kCapSize, kCapSize,
                 frameColours.cells[row * kColumns + column]);
        }
    }
    return picture;
}

Picture drawSide() {
    Picture picture = blank(2 * kMargin + kSideLeds * kSidePitch - (kSidePitch - kSideCellWidth), 2 * kMargin + kCapSize);
    for (int i = 0; i < kSideLeds; ++i) {
        fill(picture, kMargin + i * kSidePitch, kMargin, kSideCellWidth, kCapSize, frameColours.cells[i]);
    }
    return picture;
}

std::string ansiCell(const Rgb& c, bool lit, int width) {
    std::string blankCell(static_cast<size_t>(width), ' ');
    if (!lit) return blankCell;
    return fmt::format("\x1b[48;2;{};{};{}m{}\x1b[0m", c.red, c.green, c.blue, blankCell);
}

void playOnTerminal(const PreviewRequest& request) {
    const auto frameTime = std::chrono::microseconds(1000000 / request.framesPerSecond);
    const int lines = request.side ? 1 : kRows;
    for (int frame = 0; frame < request.frames; ++frame) {
        auto due = std::chrono::steady_clock::now() + frameTime;
        std::string text = frame == 0 ? "" : fmt::format("\x1b[{}A", lines);
        runFrame(request, frame);
        if (request.side) {
            for (int i = 0; i < kSideLeds; ++i) text += ansiCell(frameColours.cells[i], true, 1);
            text += "\n";
        } else {
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    text += ansiCell(frameColours.cells[row * kColumns + column], hasKey(row, column), 2) + " ";
                }
                text += "\n";
            }
        }
        say("{}", text);
        std::fflush(out());
        std::this_thread::sleep_until(due);
    }
}

void startEngine(const PreviewRequest& request) {
    CVelmorLight_Init();
    ColorInfoDataStu keyboard = request.config;
    if (request.side) keyboard.ledType = -1;  // the keys stay dark; only the strip runs
    CVelmorHid_SetKeyboardColorInfoDataStu(keyboard, request.keyCount, request.model.c_str(), request.side);
    if (request.side) {
        frameColours.sideBackground = {request.config.ledBgR, request.config.ledBgG, request.config.ledBgB};
        CVelmorHid_SetSideColorInfoDataStu(request.config, 0, std::list<int32_t>(kSideLeds, 1));
    }
}

void listEffects() {
    say("keyboard effects (velmor preview EFFECT):\n");
    for (const Effect& e : kKeyboardEffects) say("  {:>3}  {}\n", e.type, e.name);
    say("side effects (velmor preview --side EFFECT):\n");
    for (const Effect& e : kSideEffects) say("  {:>3}  {}\n", e.type, e.name);
}

struct PreviewOptions {
    std::string effect;
    int direction = 0;
    bool multicolour = false;
    int speed = 3;
    int brightness = 4;
    std::string colour = "0,170,255";
    std::string background = "0,0,0";
    int keys = 0;
    std::string model = "VMTN104";
    int frames = 100;
    int framesPerSecond = 25;
    std::vector<std::string> presses;
    bool side = false;
    std::string out;
    bool tty = false;
    bool list = false;
};

// The key count of the model, from the device description table.
int modelKeyCount(const std::string& model) {
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    auto row = models.find(model);
    return row == models.end() ? 104 : row->second.keyNum;
}

PreviewRequest requestFrom(const PreviewOptions& o) {
    const Effect* effect = o.side ? findEffect(kSideEffects, o.effect) : findEffect(kKeyboardEffects, o.effect);
    if (effect == nullptr) {
        throw Failure(kUsage, fmt::format("unknown {}effect {} (velmor preview --list lists them)", o.side ? "side " : "",
                                          o.effect));
    }
    if (o.frames < 1 || o.framesPerSecond < 1 || o.framesPerSecond > 100) {
        throw Failure(kUsage, "--frames must be at least 1 and --fps between 1 and 100");
    }
    Rgb mode = parseColour(o.colour);
    Rgb background = parseColour(o.background);
    PreviewRequest request;
    request.config = {o.side ? 1 : 0, effect->type, o.brightness, o.speed, mode.red, mode.green, mode.blue,
                      background.red, background.green, background.blue, o.direction, o.multicolour ? 1 : 0, 1, 0};
    request.model = o.model;
    request.keyCount = o.keys > 0 ? o.keys : modelKeyCount(o.model);
    request.frames = o.frames;
    request.framesPerSecond = o.framesPerSecond;
    request.side = o.side;
    for (const std::string& press : o.presses) request.presses.push_back(parsePress(press, o.frames));
    return request;
}

}  // namespace

Rgb keyCapCentre(int row, int column, const Picture& picture) {
    int x = kMargin + column * kPitch + kCapSize / 2;
    int y = kMargin + row * kPitch + kCapSize / 2;
    return picture.pixels[y * picture.width + x];
}

void renderPreview(const PreviewRequest& request, const std::function<void(const Picture&)>& frame) {
    startEngine(request);
    for (int number = 0; number < request.frames; ++number) {
        runFrame(request, number);
        frame(request.side ? drawSide() : drawKeyboard());
    }
}

void writePreviewGif(const std::string& path, const PreviewRequest& request) {
    GifWriter gif(path, request.framesPerSecond);
    renderPreview(request, [&](const Picture& picture) { gif.add(picture); });
    gif.finish();
}

Command addPreviewCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("preview", "Preview a lighting effect as an animated GIF or in the terminal");
    auto o = std::make_shared<PreviewOptions>();
    app->add_option("EFFECT", o->effect, "Effect name or number (see --list)");
    app->add_option("--direction", o->direction, "Direction value")->capture_default_str();
    app->add_flag("--multicolour", o->multicolour, "Paint from the built-in palettes");
    app->add_option("--speed", o->speed, "Speed value (kept with the configuration)")->capture_default_str();
    app->add_option("--brightness", o->brightness, "Brightness value (kept with the configuration)")
        ->capture_default_str();
    app->add_option("--colour", o->colour, "Mode colour R,G,B")->capture_default_str();
    app->add_option("--background", o->background, "Background colour R,G,B")->capture_default_str();
    app->add_option("--keys", o->keys, "Key count (default: the model's)");
    app->add_option("--model", o->model, "Model name")->capture_default_str();
    app->add_option("--frames", o->frames, "Number of frames")->capture_default_str();
    app->add_option("--fps", o->framesPerSecond, "Frames per second the engine is run at")->capture_default_str();
    app->add_option("--press", o->presses, "A key press ROW,COL@FRAME (repeatable)");
    app->add_flag("--side", o->side, "Preview a side-strip effect on the 60 side LEDs");
    CLI::Option* gif = app->add_option("--out", o->out, "Write an animated GIF to this file");
    CLI::Option* tty = app->add_flag("--tty", o->tty, "Play it in a truecolour terminal");
    CLI::Option* list = app->add_flag("--list", o->list, "List the effects");
    gif->excludes(tty)->excludes(list);
    tty->excludes(list);
    return {app, [o] {
                if (o->list) return listEffects();
                if (o->effect.empty()) throw Failure(kUsage, "preview needs an EFFECT (velmor preview --list lists them)");
                if (o->out.empty() && !o->tty) throw Failure(kUsage, "preview needs --out FILE.gif or --tty");
                startLibrary(false);
                PreviewRequest request = requestFrom(*o);
                if (o->tty) {
                    startEngine(request);
                    return playOnTerminal(request);
                }
                writePreviewGif(o->out, request);
                say("wrote {} ({} frames at {} frames per second)\n", o->out, request.frames, request.framesPerSecond);
            }};
}

}  // namespace velmor::tool
