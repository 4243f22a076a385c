// velmor demo: a typical application's road, end to end, against the
// simulated keyboards: list and query, a profile with a light item fed to
// the engine, a preview GIF, a macro and its onboard block, an onboard buffer
// converted into the profile, and a firmware upgrade.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "commands.h"
#include "keyboards.h"
#include "platform.h"
#include "preview.h"
#include "upgrade.h"

namespace velmor::tool {

namespace {

constexpr int kDemoImagePackets = 400;
constexpr int kImageBytesPerPacket = 48;
constexpr int kPreviewDelay = 4;  // hundredths of a second: 25 frames per second
constexpr const char* kDemoFiles[] = {"profiles.xml", "preview.gif", "macros.xml", "firmware.bin"};

void step(int number, const std::string& what) { say("\n{}. {}\n", number, what); }

// Removed with everything in it when the demo ends, however it ends.
struct TemporaryFolder {
    // Empty means nothing to remove. It is set only once mkdtemp has made the folder, so a folder
    // named with --dir is not deleted.
    std::string path;
    TemporaryFolder() = default;
    // A copy would remove the same folder when it went out of scope, while the demo may still be
    // writing there.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // The overload taking an error code does not throw for a file system error. An exception
        // leaving this destructor while a Failure unwinds the stack would end the program.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The store calls report nothing; a file that is not there after one was
// not written.
void requireWritten(const std::string& file) {
    // With an error code a missing or unreachable file gives false instead of an exception, so
    // each such case ends in the same Failure.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw Failure(kFileError, "cannot write " + file);
}

// A folder of the user's may hold the demo's files from an earlier run, or
// anything else by their names, symbolic links too. They are replaced only
// when asked, and then removed first (a link itself, never what it points
// to), so that every file the demo writes is a new one.
void makeWayForTheFiles(const std::string& dir, bool force) {
    std::vector<std::string> present;
    for (const char* name : kDemoFiles) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(dir + "/" + name, error))) present.push_back(name);
    }
    if (present.empty()) return;
    if (!force) {
        throw Failure(kUsage, fmt::format("{} already holds {}; give --force to replace them, or another folder", dir,
                                          fmt::join(present, ", ")));
    }
    for (const std::string& name : present) {
        const std::string path = dir + "/" + name;
        std::error_code error;
        if (!std::filesystem::remove(path, error)) {
            throw Failure(kFileError, fmt::format("cannot replace {}: {}", path, error.message()));
        }
    }
}

// Returns a copy of the first keyboard, which must have answered: its name and model choose the
// layout in step 3 and its path is the target of the upgrade in step 7.
Keyboard listAndQuery() {
    step(1, "List the attached keyboards (CVelmorHid_GetHidInfoList) and ask each who it is "
            "(CVelmorHid_GetHidAndFirmwareInfoStu)");
    std::vector<Keyboard> keyboards = queryAll();
    if (keyboards.empty() || !keyboards.front().answered) {
        throw Failure(kNoKeyboard, "the simulated keyboards are not attached");
    }
    printKeyboardTable(keyboards);
    say("\nThe first one in detail:\n");
    printKeyboard(keyboards.front());
    return keyboards.front();
}

// Returns the item as read back from the file, not the values passed in, so the engine is later
// fed what the store really holds. The profile "1" made here is also the one the onboard buffer is
// converted into.
ColorInfoDataStu storeAndReadLight(const std::string& profile) {
    step(2, "Create a profile file, store a light item in it and read it back (CVelmorXML_…)");
    CVelmorXML_CreateXMLFile(profile.c_str());
    requireWritten(profile);
    CVelmorXML_CreateProFileXmlParentNode(profile.c_str(), "1", "Demo profile", 1);
    // rowRipple in the palette colours on a black background.
    CVelmorXML_AddProFileLightInfoItem(profile.c_str(), "1", 0, VELMOR_EFFECT_ROW_RIPPLE, 4, 3, 0, 170, 255, 0, 0, 0, 0,
                                       1, 1, 0);
    ColorInfoDataStu light{};
    // Reading the item back by group 0 and the same effect also serves as the check that adding it
    // worked.
    if (!CVelmorXML_SelectProfileColorDataInfo(profile.c_str(), "1", 0, VELMOR_EFFECT_ROW_RIPPLE, &light)) {
        throw Failure(kFileError, "cannot write the light item into " + profile);
    }
    std::vector<std::pair<std::string, std::string>> profiles;
    CVelmorXML_SelectProFileAllNodes(profile.c_str(), profiles);
    say("profile file {}: {} profile(s), the first \"{}\"\n", profile, profiles.size(), profiles.front().second);
    say("light item of group 0: type {}, colour {},{},{}, direction {}, multicolour {}\n", light.ledType,
        light.ledModeR, light.ledModeG, light.ledModeB, light.ledDirection, light.ledModeType);
    return light;
}

// Builds the request once and returns it, so that the GIF of step 4 is drawn from the same light,
// layout and key presses as the colours printed here.
PreviewRequest feedEngine(const ColorInfoDataStu& light, const Keyboard& keyboard) {
    step(3, "Feed the light item to the lighting engine with a key press and run frames "
            "(CVelmorHid_SetKeyboardColorInfoDataStu, CVelmorHid_keyboardLightColorRuning)");
    PreviewRequest request;
    request.config = light;
    request.model = keyboard.device.hidName;
    // A keyboard without a known model is treated as one with 104 keys, which then also decides
    // the layout and the side strip.
    request.keyCount = keyboard.model ? keyboard.model->keyNum : 104;
    request.layout = layoutFor(request.keyCount);
    // Must come before rendering, because the callback below dereferences the layout.
    if (request.layout == nullptr) throw Failure(kUnexpected, "velmor draws no layout of the demonstration keyboard");
    request.sideLeds = sideStripLeds(request.model, request.keyCount);
    request.frames = 60;
    request.presses = {{3, 8, 0}, {1, 3, 25}};
    struct Look {
        int frame, row, column;
    };
    // The frame comes first, then row and column. The key at 3,8 is shown at frames 5 and 12, and
    // frame 30 is listed twice to show two keys.
    const Look looks[] = {{5, 3, 8}, {12, 3, 8}, {30, 3, 12}, {30, 1, 3}};
    int number = 0;
    renderPreview(request, [&](const Picture& picture) {
        for (const Look& look : looks) {
            if (look.frame != number) continue;
            Rgb c = capColour(picture, *request.layout, look.row, look.column);
            say("frame {:2}: key at row {}, column {:2} shows {:3},{:3},{:3}\n", look.frame, look.row, look.column,
                c.red, c.green, c.blue);
        }
        // Counted after the looks are compared, so the first picture is frame 0, and outside their
        // loop, so a picture that matches no look still counts.
        ++number;
    });
    return request;
}

void writePreview(const PreviewRequest& request, const std::string& gif) {
    step(4, "Write the frames as a preview GIF (velmor preview does the same)");
    // The delay applies to each frame: 60 frames of 4 hundredths play for 2.4 seconds.
    writePreviewGif(gif, request, kPreviewDelay);
    say("wrote {} ({} frames)\n", gif, request.frames);
}

// Fills one macro event from text. The record starts zeroed, and snprintf with the size of each
// field cuts a text that is too long and still ends it with a null character.
KeyOrMouseEventStu event(const char* delay, const char* type, const char* code, const char* name,
                         const char* action) {
    KeyOrMouseEventStu e{};
    std::snprintf(e.mark, sizeof e.mark, "demo");
    std::snprintf(e.delay, sizeof e.delay, "%s", delay);
    std::snprintf(e.type, sizeof e.type, "%s", type);
    std::snprintf(e.keyCode, sizeof e.keyCode, "%s", code);
    std::snprintf(e.codeName, sizeof e.codeName, "%s", name);
    std::snprintf(e.operateExplain, sizeof e.operateExplain, "%s", action);
    return e;
}

// Stores the macro, reads its events back and builds the block from those, so the block reflects
// the file's content. The values are returned for step 6, which places them in the onboard buffer.
std::vector<int32_t> storeMacroAndBuildBlock(const std::string& macros) {
    step(5, "Store a macro and turn it into its onboard block "
            "(CVelmorXML_AddKeyOrMouseEventItem, CVelmorXML_OnboardEditMacroWriteDeal)");
    CVelmorXML_CreateXMLFile(macros.c_str());
    requireWritten(macros);
    CVelmorXML_CreateMacroXmlParentNode(macros.c_str(), "1", "Demo macro");
    CVelmorXML_AddKeyOrMouseEventItem(macros.c_str(),
                                      {event("20", "key", "4", "A", "down"), event("35", "key", "4", "A", "up"),
                                       event("300", "mouse", "513", "Left Click Down", "down"),
                                       event("40", "mouse", "514", "Left Click Up", "up")},
                                      "1");
    std::list<KeyOrMouseEventStu> events;
    CVelmorXML_SelectAllKeyOrMouseEvent(macros.c_str(), "1", &events);
    say("macro file {}: macro 1 holds {} event(s)\n", macros, events.size());
    static OnboardMacroOpaqueBlock unused;
    std::list<int32_t> block;
    CVelmorXML_OnboardEditMacroWriteDeal(unused, &events, &block);
    // The library fills a list, which has no indexing; the vector lets the printing below and
    // onboardBuffer reach values by position.
    std::vector<int32_t> values(block.begin(), block.end());
    say("onboard block ({} values), the first four records:\n", values.size());
    // Four values make a record and a line, so 16 values show four records. A shorter block simply
    // ends the output early.
    for (size_t i = 0; i < 16 && i < values.size(); ++i) say("{:02X}{}", values[i], i % 4 == 3 ? "\n" : " ");
    return values;
}

// A buffer as the keyboard's memory would read back: the macro block above
// in macro slot 0, one key sending another, a few custom colours and one page
// of lighting modes.
std::vector<unsigned char> onboardBuffer(const std::vector<int32_t>& macroBlock) {
    // The sums give the macro events at 1544 and the light page at 5632. The macro block has to
    // end before the custom colours at 4156, which leaves it room for 2612 values.
    constexpr size_t kBufferSize = VELMOR_ONBOARD_BUFFER_SIZE, kMacroEvents = 1536 + 8, kCustomLight0 = 4156, kLightPage1 = 5120 + 512;
    std::vector<unsigned char> buffer(kBufferSize, 0);
    for (size_t i = 0; i < macroBlock.size(); ++i) buffer[kMacroEvents + i] = static_cast<unsigned char>(macroBlock[i]);
    // Each key has four bytes in rows of 22 keys, so this entry starts at 4 * (66 + 2) = 272 and
    // the new key code goes into byte 273.
    const size_t keyEntry = 4 * (3 * 22 + 2);  // the key at row 3, column 2 sends key code 5 instead
    buffer[keyEntry] = 0;
    buffer[keyEntry + 1] = 5;
    for (size_t column = 2; column < 7; ++column) {
        // Three bytes per key in the same rows of 22: column 2 lies at 4156 + 3 * 68 = 4360 and
        // gets red 100, green 0, blue 155.
        unsigned char* rgb = &buffer[kCustomLight0 + 3 * (3 * 22 + column)];
        rgb[0] = static_cast<unsigned char>(50 * column);
        rgb[1] = 0;
        rgb[2] = static_cast<unsigned char>(255 - 50 * column);
    }
    buffer[kLightPage1] = 1;  // lowest set bit 0: the record right after the bit set
    const unsigned char modes[18] = {4, 3, 255, 0, 0, 0, 0, 0, 0, 4, 2, 0, 255, 0, 0, 0, 0, 1};
    // The bit set takes the first four bytes of the page, so the 18 mode bytes fill 5636 to 5653.
    std::copy(std::begin(modes), std::end(modes), buffer.begin() + kLightPage1 + 4);
    return buffer;
}

// Needs the profile file with profile "1" from step 2. Four conversions each take their part of
// the one buffer, and the results are then read back through the store calls.
void convertOnboardBuffer(const std::string& profile, const std::vector<int32_t>& macroBlock) {
    step(6, "Convert an onboard configuration buffer into the profile (CVelmorXML_ProFilesDataDeal_…)");
    std::vector<unsigned char> buffer = onboardBuffer(macroBlock);
    CVelmorXML_ProFilesDataDeal_CustomEventKey(profile.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_MacrosDataInfo(profile.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_CustomLightRGB(profile.c_str(), "1", buffer.data());
    CVelmorXML_ProFilesDataDeal_LightConfigInfo(profile.c_str(), "1", buffer.data());
    std::list<std::string> codes;
    CVelmorXML_ProFileKeyInfoSelectAll(profile.c_str(), "1", codes);
    for (const std::string& code : codes) {
        // Made anew and zeroed for each code, so no text from the previous binding can carry over.
        KeyEventInfoStu binding{};
        CVelmorXML_SelectProFileKeyOperateInfo(profile.c_str(), "1", code.c_str(), &binding);
        say("key binding: key {} ({}) sends {}\n", binding.keyCode, binding.keyChar, binding.Value);
    }
    std::list<KeyOrMouseEventStu> events;
    CVelmorXML_ProFileMacroWithKeyInfoSelectAll(profile.c_str(), "1", "0", "", events);
    say("bound macro 0: {} event(s)\n", events.size());
    std::list<CustomLightItemStu> colours;
    CVelmorXML_ProFileCustomLightInfoSelectAll(profile.c_str(), "1", "0", colours);
    say("custom light 0: {} coloured key(s)\n", colours.size());
    ColorInfoDataStu light{};
    CVelmorXML_SelectProfileColorDataInfo(profile.c_str(), "1", 0, 1, &light);
    say("light item of type 1: colour {},{},{}, speed {}, multicolour {}\n", light.ledModeR, light.ledModeG,
        light.ledModeB, light.ledSpeed, light.ledModeType);
}

void upgrade(const Keyboard& keyboard, const std::string& image) {
    step(7, "Upgrade the keyboard's firmware (CVelmorHid_FirmwareUpgrade)");
    std::string bytes(kDemoImagePackets * kImageBytesPerPacket, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    // A new file, never written through a link planted by that name.
    if (!writeNewFile(image, bytes)) throw Failure(kFileError, "cannot write the demonstration image " + image);
    upgradeFirmware({keyboard.path, image, true, 1, true, false});
}

}  // namespace

Command addDemoCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("demo", "Walk an application's road against the simulated keyboards");
    auto directory = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    app->add_option("--dir", *directory,
                    "Where to put the demo's files, made if missing and kept (default: a temporary folder, removed "
                    "at the end)");
    app->add_flag("--force", *force,
                  "Replace the demo's files (profiles.xml, preview.gif, macros.xml, firmware.bin) when --dir holds "
                  "them; without it such a folder is refused");
    return {app,
            [directory, force] {
                std::string dir = *directory;
                TemporaryFolder temporary;
                if (dir.empty()) {
                    dir = temporary.path = makeTemporaryFolder();
                } else {
                    std::error_code error;
                    std::filesystem::create_directories(dir, error);
                    if (error) throw Failure(kFileError, fmt::format("cannot make the folder {}: {}", dir, error.message()));
                    makeWayForTheFiles(dir, *force);
                }
                char version[17];
                CVelmorSDK_VersionStr(version);
                say("velmorSdk {} against the simulated keyboards; files go to {}\n", version, dir);
                startLibrary(true);
                Keyboard keyboard = listAndQuery();
                ColorInfoDataStu light = storeAndReadLight(dir + "/profiles.xml");
                PreviewRequest request = feedEngine(light, keyboard);
                writePreview(request, dir + "/preview.gif");
                std::vector<int32_t> block = storeMacroAndBuildBlock(dir + "/macros.xml");
                convertOnboardBuffer(dir + "/profiles.xml", block);
                upgrade(keyboard, dir + "/firmware.bin");
                if (!temporary.path.empty()) {
                    say("\ndone: the temporary folder {} is removed (--dir DIR keeps the files)\n", dir);
                } else {
                    say("\ndone: the profile file and the preview stay in {}\n", dir);
                }
            },
            true};
}

}  // namespace velmor::tool
