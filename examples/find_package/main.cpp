// Runs a static light on the engine for one frame and prints the colour the
// keyboard would show at the Esc key, as an application's frame loop does.
#include <cstdio>

#include <velmorSdk.h>

namespace {

int frames = 0;

int onFrame(LightCell*) {
    ++frames;
    return 0;
}

}  // namespace

int main() {
    CVelmorLight_Init();
    ColorInfoDataStu light{};
    light.ledType = 0;  // static
    light.ledModeR = 200;
    light.ledModeG = 100;
    light.ledModeB = 50;
    CVelmorHid_SetKeyboardColorInfoDataStu(light, 104, "VMTN104", false);
    CVelmorHid_keyboardLightColorRuning(onFrame);
    LightColor esc = CVelmorHid_lightColorMix(0, 0);
    std::printf("frames %d, Esc shows %d,%d,%d\n", frames, esc.red, esc.green, esc.blue);
    return frames == 1 ? 0 : 1;
}
