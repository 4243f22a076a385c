/* A C program on the C interface: every C form and a few plain exports of
   every family, against the simulated keyboards (VELMOR_SIMULATED_KEYBOARDS),
   with files in the working directory. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velmorSdk.h"

#ifndef _WIN32
/* The simulator's firmware-upgrade end of a listed node (Linux's simulator). */
int simhid_upgradeHandle(const char* node);
#endif

/* Runs a chain of test functions from main, each counting mismatches in one shared counter instead
   of stopping, so that one run can report several failures and the exit code sums them up. The
   order in main matters: beforeInitialisers needs the library uninitialised, frame then
   initialises it and installs the diagnostic callback, and the later functions build on both.
   Callbacks write the shared heard text and frames counter, which the functions read back. The XML
   functions create a file, add nodes under a parent node and read them back through the C forms. */
static int failures = 0;
/* Evaluates its condition exactly once in every build, unlike assert, so calls with side effects
   may stand inside it. It carries on after a failure. The do/while form makes it one statement
   that needs its semicolon, also after an if without braces. */
#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

/* A file name added here belongs in the list in main too: the checks expect exact totals, such as
   2 profiles, which nodes left by an earlier run could upset. */
static const char kProfiles[] = "c_program_profiles.xml";
static const char kMacros[] = "c_program_macros.xml";
static const char kAdvanced[] = "c_program_advanced.xml";
static const char kTriggers[] = "c_program_triggers.xml";
static const char kSnapTap[] = "c_program_snaptap.xml";
static const char kLayered[] = "c_program_layered.xml";
static const char kImage[] = "c_program_image.bin";

/* The diagnostic messages, gathered. */
static char heard[4096];
/* Characters gathered so far, without the terminator. Setting it to 0 starts a new capture, as the
   next message overwrites the text from the front and ends it again. */
static size_t heardLength = 0;
/* Also checks the callback's contract: the user pointer comes back as registered, and length
   leaves out the terminator that follows the text. */
static void VELMOR_CALL hear(const char* text, int32_t length, void* user) {
    CHECK(user == heard);
    CHECK(text[length] == '\0');
    /* The strict comparison keeps one byte for the terminator, so at most 4095 characters are
       held. A message that does not fit is dropped whole, not cut. */
    if (heardLength + (size_t)length < sizeof heard) {
        memcpy(heard + heardLength, text, (size_t)length);
        heardLength += (size_t)length;
        heard[heardLength] = '\0';
    }
}

/* Counts across the keyboard and the side callbacks and is not reset between them, hence 1 and
   then 2 in lighting. */
static int frames = 0;
static int VELMOR_CALL onFrame(LightCell* cells) {
    frames += cells != NULL;
    return 0;
}
#ifndef _WIN32
/* Guarded like its only user, the firmware upgrade in device; elsewhere it would be an unused
   static function. */
static int VELMOR_CALL onProgress(int total, int done) { return total - done; }
#endif

/* Zeroes the record first, so that fields not set here are empty texts. The copies are unbounded:
   each text must fit its field with the terminator. */
static KeyOrMouseEventStu event(const char* mark, const char* keyCode, const char* operateExplain) {
    KeyOrMouseEventStu e;
    memset(&e, 0, sizeof e);
    strcpy(e.mark, mark);
    strcpy(e.delay, "20");
    strcpy(e.type, "key");
    strcpy(e.keyCode, keyCode);
    strcpy(e.codeName, "A");
    strcpy(e.operateExplain, operateExplain);
    return e;
}

/* Has to run before frame, since these refusals can be seen only while no initialiser has run. */
static void beforeInitialisers(void) {
    /* Starts at a value other than 0, so the check below proves that the refused call itself wrote
       the 0. */
    int32_t total = 7;
    CHECK(velmor_GetSupportInfoList(NULL, 0, &total) == VELMOR_STATUS_NOT_ENABLED && total == 0);
    CHECK(velmor_SelectMacroAllNodes(kMacros, NULL, 0, &total) == VELMOR_STATUS_NOT_ENABLED);
    CHECK(velmor_SetSideColorInfoDataStu((ColorInfoDataStu){0}, NULL, 0) == VELMOR_STATUS_NOT_ENABLED);
    /* Only cell 0 is set to -1, the other cells start at 0. That one cell shows whether a refused
       call wrote into the array. */
    LightColor colours[VELMOR_GRID_CELLS] = {{-1, -1, -1}};
    CHECK(velmor_KeyboardFrame(colours, VELMOR_GRID_CELLS) == VELMOR_STATUS_NOT_ENABLED && colours[0].red == -1);
    CHECK(velmor_SideFrame(colours, VELMOR_SIDE_LED_COUNT) == VELMOR_STATUS_NOT_ENABLED && colours[0].red == -1);
    /* The effects' names need no initialiser. */
    int32_t count = 0;
    const VelmorEffectName* effects = velmor_KeyboardEffectNames(&count);
    /* The count is tested first, so the row is read only if it exists. The row's position equals
       its type here, which lets the enum value serve as index. */
    CHECK(count > VELMOR_EFFECT_ROW_RIPPLE && effects[VELMOR_EFFECT_ROW_RIPPLE].type == VELMOR_EFFECT_ROW_RIPPLE &&
          strcmp(effects[VELMOR_EFFECT_ROW_RIPPLE].name, "rowRipple") == 0);
    CHECK(strcmp(velmor_SideEffectNames(NULL)[VELMOR_EFFECT_SIDE_WAVE].name, "sideWave") == 0);
}

/* Installs the callback before the initialisers run, because their message would otherwise miss
   the heard buffer. */
static void frame(void) {
    char version[VELMOR_VERSION_SIZE];
    CVelmorSDK_VersionStr(version);
    CHECK(strcmp(version, "V_1.0.9.20250903") == 0);
    /* The callback route without a function is refused; the next call shows that the same route
       works once one is given. */
    CHECK(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, NULL, NULL) == VELMOR_STATUS_BAD_ARGUMENT);
    CHECK(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, hear, heard) == VELMOR_STATUS_OK);
    CHECK(CVelmorHid_Init() == 0);
    CHECK(CVelmorLight_Init() == 0);
    CHECK(CVelmorXML_Init() == 0);
    /* Compares the whole buffer, so the three initialisers together must write this text once,
       with no line break and nothing else. */
    CHECK(strcmp(heard, "------------------ *** Init over *** ---------------------") == 0);
}

static void device(void) {
    int32_t total = 0;
    /* A null array with capacity 0 asks for the total alone and is OK, not too small. The array
       below is then sized by that total. */
    CHECK(velmor_GetSupportInfoList(NULL, 0, &total) == VELMOR_STATUS_OK && total > 0);
    SupportInfoStu* rows = calloc((size_t)total, sizeof *rows);
    CHECK(velmor_GetSupportInfoList(rows, total, &total) == VELMOR_STATUS_OK && rows[0].Vid[0] != '\0');
    free(rows);

    VelmorModelInfo models[1];
    /* An array that is too small still gets its first item, which the next check reads, and total
       tells how many there are. */
    CHECK(velmor_GetHidInfoStuMapList(models, 1, &total) == VELMOR_STATUS_BUFFER_TOO_SMALL && total > 1);
    CHECK(strcmp(models[0].model, models[0].info.hidName) == 0);

    VelmorPathText paths[4];
    /* There is room for four paths, so a total of 2 is the real number of listed keyboards and not
       the limit of the array. */
    CHECK(velmor_GetHidInfoList(paths, 4, &total) == VELMOR_STATUS_OK && total == 2);
    hid_device* dev = CVelmorHid_OpenPath(paths[0].path);
    CHECK(dev != NULL);
    CVelmorHid_Close(dev);

    HidDeviceInfoStu info;
    FirmwareInfoStu firmware;
    /* The initialiser's message is still in the buffer; without this reset the comparison below
       would find it in front. */
    heardLength = 0;
    CHECK(CVelmorHid_GetHidAndFirmwareInfoStu(paths[0].path, &info, &firmware));
    /* The expected text is everything the call writes, joined in order with its trailing space. */
    CHECK(strcmp(heard, "VM AR 87 01 VMAR87 V102 ") == 0);

#ifndef _WIN32
    FILE* image = fopen(kImage, "wb");
    /* Writes the bytes 0 to 99, so the file is exactly as long as the size of 100 given to the
       upgrade below. */
    for (int i = 0; i < 100; ++i) fputc(i, image);
    fclose(image);
    int handle = simhid_upgradeHandle(paths[0].path);
    CHECK(handle >= 0);
    CHECK(CVelmorHid_FirmwareUpgrade(handle, kImage, 100, false, 0, onProgress) == VELMOR_UPGRADE_DONE);
    /* One byte above the limit is refused by the stated size; the file itself still has only 100
       bytes. */
    CHECK(CVelmorHid_FirmwareUpgrade(handle, kImage, VELMOR_FIRMWARE_IMAGE_MAX_SIZE + 1, false, 0, onProgress) ==
          VELMOR_UPGRADE_NOT_SENT);

#endif

    HighPrecisionTimerHandles timer;
    CVelmorHid_highPrecisionTimerInit(&timer);
    CHECK(timer.timer != NULL);
    CVelmorHid_highPrecisionTimerStop(timer);
}

static void lighting(void) {
    /* The values go by position, so reordering the struct's fields would change what is set here
       without a compile error. */
    ColorInfoDataStu config = {0, VELMOR_EFFECT_STATIC_LIGHT, 100, 3, 255, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    CVelmorHid_SetKeyboardColorInfoDataStu(config, 104, "VMAR87", true);
    /* The callback must have run by the time this returns, as the counter is checked at once. */
    CVelmorHid_keyboardLightColorRuning(onFrame);
    CHECK(frames == 1);
    LightColor colour = CVelmorHid_lightColorMix(0, 0);
    CHECK(colour.red > 0 && colour.green == 0);
    /* Rows count from 0, so VELMOR_GRID_ROWS is the first row outside the grid. */
    CHECK(CVelmorHid_keyClickedSendXY(VELMOR_GRID_ROWS, 0) == -1);
    LightColor colours[VELMOR_GRID_CELLS];
    CHECK(velmor_KeyboardFrame(colours, VELMOR_GRID_CELLS) == VELMOR_STATUS_OK);
    /* The colour mixed for cell (0, 0) is the expected value for the last cell too, as the static
       effect lights the whole grid alike. */
    CHECK(colours[VELMOR_GRID_CELLS - 1].red == colour.red && colours[VELMOR_GRID_CELLS - 1].green == 0);

    int32_t sideLeds[VELMOR_SIDE_LED_COUNT];
    for (int i = 0; i < VELMOR_SIDE_LED_COUNT; ++i) sideLeds[i] = 1;
    /* The other settings stay as they were for the keyboard, which is why the side cells can be
       compared with the same colour further down. */
    config.ledKeyboardOrSide = 1;
    config.ledType = VELMOR_EFFECT_SIDE_STATIC;
    CHECK(velmor_SetSideColorInfoDataStu(config, sideLeds, VELMOR_SIDE_LED_COUNT) == VELMOR_STATUS_OK);
    /* A count of 1 without a list is refused. It comes after the good configuration, so the frame
       below also shows that the refusal left that one in place. */
    CHECK(velmor_SetSideColorInfoDataStu(config, NULL, 1) == VELMOR_STATUS_BAD_ARGUMENT);
    CVelmorHid_sideLightColorRuning(onFrame);
    CHECK(frames == 2);
    CHECK(velmor_SideFrame(colours, VELMOR_SIDE_LED_COUNT) == VELMOR_STATUS_OK);
    CHECK(colours[VELMOR_SIDE_LED_COUNT - 1].red == colour.red && colours[0].blue == 0);
}

static void profiles(void) {
    int32_t total = 0;
    VelmorKeyName names[2] = {{4, "A"}, {5, "B"}};
    CHECK(velmor_KeyboardKeyCodeAndCharacterListMapInit(names, 2) == VELMOR_STATUS_OK);

    CVelmorXML_CreateXMLFile(kProfiles);
    CVelmorXML_CreateProFileXmlParentNode(kProfiles, "1", "First", 0);
    CVelmorXML_CreateProFileXmlParentNode(kProfiles, "2", "Second", 0);
    VelmorIndexName list[2];
    CHECK(velmor_SelectProFileAllNodes(kProfiles, list, 2, &total) == VELMOR_STATUS_OK && total == 2);
    CHECK(strcmp(list[1].index, "2") == 0 && strcmp(list[1].name, "Second") == 0);

    CVelmorXML_AddProFileMacroWithKeyInfoItem(kProfiles, "1", "4", "A", "1", "1", "0", "m1");
    VelmorKeyCodeText keyCodes[4];
    /* Only profile "1" was given a key, so a total of 1 also shows that profile "2" adds nothing. */
    CHECK(velmor_ProFileKeyInfoSelectAll(kProfiles, "1", keyCodes, 4, &total) == VELMOR_STATUS_OK && total == 1);
    CHECK(strcmp(keyCodes[0].keyCode, "4") == 0);

    KeyOrMouseEventStu events[2] = {event("1", "4", "down"), event("1", "4", "up")};
    CHECK(velmor_AddProFileBindMacroItem(kProfiles, "1", events, 2, "m1", "Macro") == VELMOR_STATUS_OK);
    KeyOrMouseEventStu bound[2];
    CHECK(velmor_ProFileMacroWithKeyInfoSelectAll(kProfiles, "1", "m1", bound, 2, &total) == VELMOR_STATUS_OK);
    /* Item 1 being "up" shows that the events keep the order in which they were handed in. */
    CHECK(total == 2 && strcmp(bound[1].operateExplain, "up") == 0);

    CHECK(CVelmorXML_AddProFileCustomLightNode(kProfiles, "1", "0", "Custom", "1", 0));
    CustomLightItemStu item = {"4", "A", 3, 1, 10, 20, 30, 0};
    /* The light node "0" of profile "1" is created first, as this call names it as the place for
       the item. */
    CVelmorXML_AddProFileCustomLightDataInfo(kProfiles, "1", "0", item);
    CustomLightNodeStu nodes[1];
    CHECK(velmor_SelectProFileCustomLightAllNodes(kProfiles, "1", nodes, 1, &total) == VELMOR_STATUS_OK);
    CHECK(total == 1 && strcmp(nodes[0].name, "Custom") == 0);
    CustomLightItemStu items[1];
    CHECK(velmor_ProFileCustomLightInfoSelectAll(kProfiles, "1", "0", items, 1, &total) == VELMOR_STATUS_OK);
    CHECK(total == 1 && items[0].colorG == 20);
    CHECK(velmor_ProFileCustomLightInfoSelectAll_Using(kProfiles, "1", "0", items, 1, &total) == VELMOR_STATUS_OK);
    CHECK(total == 1);
    CHECK(velmor_XmlCustomLightInfoSelectAll(kProfiles, "1", NULL, 0, &total) == VELMOR_STATUS_OK);

    static unsigned char buffer[VELMOR_ONBOARD_BUFFER_SIZE];
    CVelmorXML_ProFilesDataDeal_CustomLightRGB(kProfiles, "1", buffer);
    CHECK(CVelmorXML_IsExistenceSelectProfileNode(kProfiles, "2"));
}

static void macros(void) {
    int32_t total = 0;
    CVelmorXML_CreateXMLFile(kMacros);
    CVelmorXML_CreateMacroXmlParentNode(kMacros, "1", "Macro");
    KeyOrMouseEventStu events[2] = {event("1", "4", "down"), event("1", "4", "up")};
    CHECK(velmor_AddKeyOrMouseEventItem(kMacros, events, 2, "1") == VELMOR_STATUS_OK);
    CHECK(velmor_AddKeyOrMouseEventItem(kMacros, events, 2, "9") == VELMOR_STATUS_NOT_FOUND);
    KeyOrMouseEventStu read[2];
    CHECK(velmor_SelectAllKeyOrMouseEvent(kMacros, "1", read, 2, &total) == VELMOR_STATUS_OK && total == 2);
    /* total still holds 2 from the line above, so the 0 shows that a failed search resets it. */
    CHECK(velmor_SelectAllKeyOrMouseEvent(kMacros, "9", read, 2, &total) == VELMOR_STATUS_NOT_FOUND && total == 0);
    VelmorIndexName list[1];
    CHECK(velmor_SelectMacroAllNodes(kMacros, list, 1, &total) == VELMOR_STATUS_OK &&
          strcmp(list[0].name, "Macro") == 0);
    CHECK(CVelmorXML_IsExistenceSelectMacroNode(kMacros, "1"));

    uint8_t block[VELMOR_ONBOARD_MACRO_BLOCK_SIZE];
    /* Encodes the events read back from the file, not the originals. The key code text "4" arrives
       as byte 4 and the delay text "20" as byte 20, and total is the whole block although only two
       events went in. */
    CHECK(velmor_OnboardEditMacroWriteDeal(read, 2, block, VELMOR_ONBOARD_MACRO_BLOCK_SIZE, &total) ==
          VELMOR_STATUS_OK);
    CHECK(total == VELMOR_ONBOARD_MACRO_BLOCK_SIZE && block[0] == 4 && block[1] == 0x10 && block[3] == 20);
}

static void advancedKeys(void) {
    int32_t total = 0;
    CVelmorXML_SeniorKey_CreateXMLFile(kAdvanced);
    CVelmorXML_SeniorKey_CreateProFileXmlParentNode(kAdvanced);
    SeniorKeyInfoStu key;
    memset(&key, 0, sizeof key);
    key.index = 3;
    strcpy(key.name, "Toggle");
    strcpy(key.keyCode1, "4");
    /* The record's own keyType is still 0 from the memset, so the 3 read back below did not come
       from that field. */
    CHECK(CVelmorXML_SeniorKey_AddInfoItem(kAdvanced, 3, key));
    SeniorKeyInfoStu keys[2];
    CHECK(velmor_SeniorKey_SelectAllInfoItem(kAdvanced, keys, 2, &total) == VELMOR_STATUS_OK && total == 1);
    CHECK(keys[0].keyType == 3 && keys[0].index == 3);

    CVelmorXML_CreateXMLFile(kTriggers);
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(kTriggers, "1", "Triggers");
    TriggerDataInfoStu triggers[2] = {{4, 3, 1, 1, 10, 20, 30, 40}, {5, 3, 2, 1, 11, 21, 31, 41}};
    CHECK(velmor_AxisTriggerData_AddDataInfoItem(kTriggers, triggers, 2, "1") == VELMOR_STATUS_OK);
    TriggerDataInfoStu readTriggers[1];
    /* Two records are stored and one fits: total must be 2, and the record returned must be the
       first, whose strengthReleaseNum is 20 where the second has 21. */
    CHECK(velmor_AxisTriggerData_SelectAllKeysDataInfo(kTriggers, "1", readTriggers, 1, &total) ==
          VELMOR_STATUS_BUFFER_TOO_SMALL);
    CHECK(total == 2 && readTriggers[0].strengthReleaseNum == 20);

    SnapTapStu pair;
    memset(&pair, 0, sizeof pair);
    pair.bindingIndex = 1;
    pair.key1Code = 4;
    pair.key2Code = 7;
    CVelmorXML_SnapTap_CreateXMLFile(kSnapTap);
    CHECK(CVelmorXML_SnapTap_CreateNode(kSnapTap, pair));
    SnapTapStu pairs[2];
    CHECK(velmor_SnapTap_SelectAllNodes(kSnapTap, pairs, 2, &total) == VELMOR_STATUS_OK);
    CHECK(total == 1 && pairs[0].key2Code == 7);

    CVelmorXML_CreateXMLFile(kLayered);
    CVelmorXML_POS_CreateXmlParentNode_128Bit(kLayered, "1", "Layer");
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(kLayered, 1, 1, 0, 1, 4);
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(kLayered, 1, 2, 0, 1, 5);
    PosEventItemStu positions[2];
    CHECK(velmor_POS_InsertSelectAllEvents_128Bit(kLayered, 1, positions, 2, &total) == VELMOR_STATUS_OK);
    CHECK(total == 2 && positions[1].keyCode == 5);
    /* Takes 0 where the call above takes 1, and both must give the two events. Keep these
       arguments apart when editing. */
    CHECK(velmor_POS_SelectAllEvents_128Bit(kLayered, 0, positions, 2, &total) == VELMOR_STATUS_OK && total == 2);
    CHECK(CVelmorXML_POS_QueryLastMarkNum_128Bit(kLayered, 0, 0) == 2);
}

int main(void) {
    const char* files[] = {kProfiles, kMacros, kAdvanced, kTriggers, kSnapTap, kLayered, kImage};
    /* The result of remove is ignored on purpose: on a first run there is nothing to delete. */
    for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) remove(files[i]);
    beforeInitialisers();
    frame();
    device();
    lighting();
    profiles();
    macros();
    advancedKeys();
    CHECK(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, NULL, NULL) == VELMOR_STATUS_OK);
    /* Cleared only after the switch to silent, so any length found below can come only from the
       initialiser, which did write a message in frame. */
    heardLength = 0;
    heard[0] = '\0';
    CVelmorXML_Init();
    CHECK(heardLength == 0);
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
