/* The public header compiled as C (the build compiles this file as C99 and
   as C11, pedantic, warnings as errors): every C name in use once. */
#include "velmorSdk.h"
#include "velmorSdk.h"

/* Uses the header's constants as array sizes, its records as statics, its callback types with
   matching functions and its enums as locals, so that a declaration C cannot take stops the build.
   headerAsC reads them all into one sum to keep them in use; the sum itself means nothing. The
   header is included twice to prove its include guard. */
static char version[VELMOR_VERSION_SIZE];
static LightCell grid[VELMOR_GRID_ROWS * VELMOR_GRID_COLUMNS];
static VelmorPathText paths[2];
static unsigned char onboard[VELMOR_ONBOARD_BUFFER_SIZE];
static uint8_t macroBlock[VELMOR_ONBOARD_MACRO_BLOCK_SIZE];

static int VELMOR_CALL onFrame(LightCell* cells) { return cells[0].red; }
static void VELMOR_CALL onDiagnostic(const char* text, int32_t length, void* user) {
    (void)text;
    (void)length;
    (void)user;
}

/* Declared ahead of its definition because a non-static function without a prototype can draw a
   warning, which is an error here. */
int headerAsC(void);
int headerAsC(void) {
    enum VelmorStatus status = VELMOR_STATUS_OK;
    enum VelmorKeyboardEffect effect = VELMOR_EFFECT_ROW_RIPPLE;
    enum VelmorSideEffect side = VELMOR_EFFECT_SIDE_WAVE;
    enum VelmorFirmwareUpgradeResult upgrade = VELMOR_UPGRADE_DONE;
    LightFrameCallback frame = onFrame;
    VelmorDiagnosticCallback diagnostic = onDiagnostic;
    HighPrecisionTimer timer = {0, false, 0};
    VelmorEffectName effectName = {VELMOR_EFFECT_TWINKLE, "twinkle"};
    return (int)status + (int)effect + (int)side + (int)upgrade + (frame == 0) + (diagnostic == 0) + timer.running +
           version[0] + grid[0].red + paths[0].path[0] + onboard[0] + macroBlock[0] + VELMOR_SIDE_LED_COUNT +
           VELMOR_FIRMWARE_IMAGE_MAX_SIZE + VELMOR_ONBOARD_MACRO_EVENTS + VELMOR_REPORT_SIZE + effectName.type;
}
