// velmor demo: a typical application's road, end to end, against the
// simulated keyboards: list and query, a profile with a light item fed to
// the engine, a preview GIF, and a firmware upgrade.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "commands.h"
#include "keyboards.h"
#include "preview.h"
#include "upgrade.h"

namespace velmor::tool {

namespace {

constexpr int kDemoImagePackets = 400;
constexpr int kImageBytesPerPacket = 48;

void step(int number, const std::string& what) { say("\n{}. {}\n", number, what); }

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

ColorInfoDataStu storeAndReadLight(const std::string& profile) {
    step(2, "Create a profile file, store a light item in it and read it back (CVelmorXML_…)");
    CVelmorXML_CreateXMLFile(profile.c_str());
    CVelmorXML_CreateProFileXmlParentNode(profile.c_str(), "1", "Demo profile", 1);
    // rowRipple in the palette colours on a black background.
    CVelmorXML_AddProFileLightInfoItem(profile.c_str(), "1", 0, 7, 4, 3, 0, 170, 255, 0, 0, 0, 0, 1, 1, 0);
    ColorInfoDataStu light{};
    if (!CVelmorXML_SelectProfileColorDataInfo(profile.c_str(), "1", 0, 7, &light)) {
        throw Failure(kUnexpected, "the light item just stored cannot be read back from " + profile);
    }
    std::vector<std::pair<std::string, std::string>> profiles;
    CVelmorXML_SelectProFileAllNodes(profile.c_str(), profiles);
    say("profile file {}: {} profile(s), the first \"{}\"\n", profile, profiles.size(), profiles.front().second);
    say("light item of group 0: type {}, colour {},{},{}, direction {}, multicolour {}\n", light.ledType,
        light.ledModeR, light.ledModeG, light.ledModeB, light.ledDirection, light.ledModeType);
    return light;
}

PreviewRequest feedEngine(const ColorInfoDataStu& light, const Keyboard& keyboard) {
    step(3, "Feed the light item to the lighting engine with a key press and run frames "
            "(CVelmorHid_SetKeyboardColorInfoDataStu, CVelmorHid_keyboardLightColorRuning)");
    PreviewRequest request;
    request.config = light;
    request.model = keyboard.device.hidName;
    request.keyCount = keyboard.model ? keyboard.model->keyNum : 104;
    request.frames = 60;
    request.presses = {{3, 8, 0}, {1, 3, 25}};
    struct Look {
        int frame, row, column;
    };
    const Look looks[] = {{5, 3, 8}, {12, 3, 8}, {30, 3, 12}, {30, 1, 3}};
    int number = 0;
    renderPreview(request, [&](const Picture& picture) {
        for (const Look& look : looks) {
            if (look.frame != number) continue;
            Rgb c = keyCapCentre(look.row, look.column, picture);
            say("frame {:2}: key at row {}, column {:2} shows {:3},{:3},{:3}\n", look.frame, look.row, look.column,
                c.red, c.green, c.blue);
        }
        ++number;
    });
    return request;
}

void writePreview(const PreviewRequest& request, const std::string& gif) {
    step(4, "Write the frames as a preview GIF (velmor preview does the same)");
    writePreviewGif(gif, request);
    say("wrote {} ({} frames)\n", gif, request.frames);
}

void notYetAvailable() {
    step(5, "Store a macro and turn it into its onboard block");
    say("macro block: not yet available in this build\n");
    step(6, "Convert an onboard configuration buffer into the profile");
    say("onboard conversion: not yet available in this build\n");
}

void upgrade(const Keyboard& keyboard, const std::string& image) {
    step(7, "Upgrade the keyboard's firmware (CVelmorHid_FirmwareUpgrade)");
    std::vector<unsigned char> bytes(kDemoImagePackets * kImageBytesPerPacket);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    FILE* file = std::fopen(image.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        throw Failure(kFileError, "cannot write the demonstration image " + image);
    }
    say("image {} ({} bytes) to {}\n", image, bytes.size(), keyboard.path);
    upgradeFirmware({keyboard.path, image, true, 1});
}

}  // namespace

Command addDemoCommand(CLI::App& parent) {
    CLI::App* app = parent.add_subcommand("demo", "Walk an application's road against the simulated keyboards");
    auto directory = std::make_shared<std::string>();
    app->add_option("--dir", *directory, "Where to put the demo's files (default: a new temporary folder)");
    return {app,
            [directory] {
                std::string dir = *directory;
                if (dir.empty()) {
                    char name[] = "/tmp/velmor-demo-XXXXXX";
                    if (mkdtemp(name) == nullptr) throw Failure(kFileError, "cannot make a temporary folder");
                    dir = name;
                }
                char version[17];
                CVelmorSDK_VersionStr(version);
                say("velmorSdk {} against the simulated keyboards; files go to {}\n", version, dir);
                startLibrary(true);
                Keyboard keyboard = listAndQuery();
                ColorInfoDataStu light = storeAndReadLight(dir + "/profiles.xml");
                PreviewRequest request = feedEngine(light, keyboard);
                writePreview(request, dir + "/preview.gif");
                notYetAvailable();
                upgrade(keyboard, dir + "/firmware.bin");
                say("\ndone: the profile file and the preview stay in {}\n", dir);
            },
            true};
}

}  // namespace velmor::tool
