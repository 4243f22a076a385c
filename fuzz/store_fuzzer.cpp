// Store files: the fuzzer's bytes become the file (a profile, macro,
// advanced-key, trigger, SnapTap or layered file), then a short sequence of
// store exports, chosen by the input's first bytes, runs on it. Each export is
// one row of kSteps; the records it fills are checked for their NULs.
//
// Input: [step count byte: 1-4], per step [step byte] [4 argument bytes],
// then the file's bytes.
#include <array>
#include <climits>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/records.h"
#include "velmorSdk.h"

namespace {

using fuzz::check;

// Texts the steps pass: keys and indexes that the seed files use, XML's
// special characters, multi-byte UTF-8, a value longer than any field, and
// the values some exports compare with.
const std::string kLong(300, 'x');
// An argument byte picks an entry by its remainder, so with 16 entries byte 26 gives entry 10, the
// 300-character text. Adding or moving entries changes what a stored input means. kLong has to be
// defined above this table, because its c_str() pointer is taken while the table is initialised,
// and it must stay unmodified for that pointer to remain valid.
const char* const kTexts[] = {"1", "0", "2", "P1", "", "4", "-10", "Custom 0", "&<>\"'", "\xC3\xBC\xE2\x82\xAC",
                              kLong.c_str(), "1,6", "down", "UnUsing", "513", "mark-0123456789"};
// Chosen the same way from 12 entries: byte 21 gives entry 9, INT32_MIN. The values include both
// ends of the 32-bit range, a negative index, and 255 and 256 on either side of what one byte
// holds.
const int32_t kNumbers[] = {0, 1, 2, -1, 3, 19, 600, 255, 256, INT32_MIN, INT32_MAX, 7};

// What a step gets to work with. One Call serves a whole run: path stays the same, while choice
// and other are set anew before each step. The index given to s() and n() must be 0 to 3, as
// neither checks it.
struct Call {
    std::string path;   // the fuzzed file
    std::string other;  // a second file: valid, the fuzzed one, missing, or a directory
    std::array<uint8_t, 4> choice;

    const char* file() const { return path.c_str(); }
    const char* s(int i) const { return kTexts[choice[i] % std::size(kTexts)]; }
    // s(i) and n(i) read the same byte, so a step using both for one i gets a linked pair: byte 16
    // gives the text "1" (16 % 16 = 0) and the number 3 (16 % 12 = 4).
    int32_t n(int i) const { return kNumbers[choice[i] % std::size(kNumbers)]; }
};

// A caller's record, filled for the export, checked when it returns.
template <class Record, class Export>
void filled(Export&& call) {
    // Record appears only inside the function body, so callers must name it explicitly; the
    // lambda's type is deduced.
    Record record;
    // Filling with 0xA5 instead of zeros matters: a text copied without its NUL would look
    // terminated in a zeroed record, while here the byte after it is 0xA5 and the check fails.
    fuzz::fillUnwritten(record);
    call(&record);
    // The export's own result is ignored, so the record is checked after a failed call as well.
    // Fields the export did not touch are skipped because `all` is false.
    check(record, false);
}

template <size_t N>
void copy(char (&field)[N], const char* text) {
    // Cuts the text to N - 1 characters and terminates it, so the 300-character text can go into a
    // field of any width and what the harness passes in is itself well formed.
    std::snprintf(field, N, "%s", text);
}

// A record for the exports that take one, built from the call's texts.
KeyOrMouseEventStu event(const Call& c) {
    // Zeroed first, so bytes behind the copied texts are defined. Four argument bytes feed six
    // fields, so some are linked: byte 1 sets both delay and operateExplain, byte 2 both type and
    // codeName.
    KeyOrMouseEventStu e{};
    copy(e.mark, c.s(0));
    // The delay is a number written as text. INT32_MIN needs 11 characters and a NUL, and the size
    // argument cuts it if the field is narrower.
    std::snprintf(e.delay, sizeof e.delay, "%d", c.n(1));
    // Only the lowest bit decides: byte 3 gives "key", and as codeName the text "P1"; byte 2 gives
    // "mouse" and "2".
    copy(e.type, c.choice[2] & 1 ? "key" : "mouse");
    copy(e.keyCode, c.s(3));
    copy(e.codeName, c.s(2));
    copy(e.operateExplain, c.s(1));
    return e;
}

SeniorKeyInfoStu seniorKey(const Call& c) {
    // Fields not set below stay zero or empty, among them keyCode2 and keyCode3. With argument
    // bytes 0, 5, 2, 4 the record gets index 19, name "2", an empty keyCode1, keyCode4 "4", K1A 2
    // and ValueTime 3.
    SeniorKeyInfoStu key{};
    // Taken from byte 1, while the add and modify steps pass n(0) as their separate number, so the
    // two can agree or differ.
    key.index = c.n(1);
    copy(key.name, c.s(2));
    copy(key.keyCode1, c.s(3));
    copy(key.keyCode4, c.s(1));
    key.K1A = c.n(2);
    key.ValueTime = c.n(3);
    return key;
}

SnapTapStu snapTap(const Call& c) {
    SnapTapStu pair{};
    // The delete and existence steps also use n(0), so a later step with the same first byte
    // addresses the pair that an earlier one created.
    pair.bindingIndex = c.n(0);
    copy(pair.indexName, c.s(1));
    // Code and name of a key come from one byte but need not match in meaning: byte 3 gives the
    // code -1 and the name "P1".
    pair.key1Code = c.n(2);
    copy(pair.key1Name, c.s(2));
    pair.key2Code = c.n(3);
    copy(pair.key2Name, c.s(3));
    return pair;
}

// A keyboard configuration buffer: the arguments' bytes over and over, so
// that every region holds something.
std::vector<uint8_t> onboardBuffer(const Call& c) {
    std::vector<uint8_t> buffer(VELMOR_ONBOARD_BUFFER_SIZE);
    // The four bytes repeat, each group raised by choice[1] over the one before, and the cast
    // keeps the low eight bits. Arguments 1, 2, 3, 4 give 1, 2, 3, 4, then 3, 4, 5, 6, then 5, 6,
    // 7, 8. If choice[1] is 0, the same four bytes fill the whole buffer.
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(c.choice[i % 4] + i / 4 * c.choice[1]);
    // The conversion steps pass data() of this returned temporary. It lives until the end of the
    // full expression, so the pointer is good for the duration of the export call.
    return buffer;
}

// ---- the steps ---------------------------------------------------------------

// A step is one export; its name (the export's, without the family prefix)
// is what fuzz/seeds.py addresses it by, so rows may be inserted anywhere.
struct Step {
    const char* name;
    // A plain function pointer, so a row's lambda must not capture anything; whatever varies has
    // to come through the Call.
    void (*run)(const Call&);
};

// The steps throw away the exports' return values, since a refusal is a valid answer to a damaged
// file. What counts as a finding is a crash, a sanitizer report, a missing NUL or an abort. Rows
// are picked by remainder, so adding one changes which steps a stored raw input runs.
const Step kSteps[] = {
    // Profile file
    {"CreateXMLFile", [](const Call& c) { CVelmorXML_CreateXMLFile(c.file()); }},
    {"GetCreateXMLFileProfileIndex", [](const Call& c) { CVelmorXML_GetCreateXMLFileProfileIndex(c.file()); }},
    {"ModifyXMLFileProfileIndex", [](const Call& c) { CVelmorXML_ModifyXMLFileProfileIndex(c.file(), c.n(0)); }},
    {"CreateProFileXmlParentNode",
     [](const Call& c) { CVelmorXML_CreateProFileXmlParentNode(c.file(), c.s(0), c.s(1), c.n(2)); }},
    {"SelectProFileAllNodes",
     [](const Call& c) {
         // The container goes in with an entry already in it, so the export meets a caller's old
         // contents and not just an empty vector.
         std::vector<std::pair<std::string, std::string>> profiles{{"old", "entry"}};
         CVelmorXML_SelectProFileAllNodes(c.file(), profiles);
     }},
    {"SelectProfileNodeInfo",
     [](const Call& c) {
         filled<ProfileNodeInfoStu>(
             [&](ProfileNodeInfoStu* r) { CVelmorXML_SelectProfileNodeInfo(c.file(), c.s(0), r); });
     }},
    {"ModifyProfileNodeInfo", [](const Call& c) { CVelmorXML_ModifyProfileNodeInfo(c.file(), c.s(0), c.s(1)); }},
    {"IsExistenceSelectProfileNode", [](const Call& c) { CVelmorXML_IsExistenceSelectProfileNode(c.file(), c.s(0)); }},
    {"DeleteProFileSelectedNode", [](const Call& c) { CVelmorXML_DeleteProFileSelectedNode(c.file(), c.s(0)); }},
    {"ProFileExport",
     [](const Call& c) { CVelmorXML_ProFileExport(c.file(), c.other.c_str(), c.s(0), c.choice[1] & 1); }},
    {"ProFileExport_IntoFile",
     [](const Call& c) { CVelmorXML_ProFileExport(c.other.c_str(), c.file(), c.s(0), c.choice[1] & 1); }},
    {"ProFileImport", [](const Call& c) { CVelmorXML_ProFileImport(c.file(), c.other.c_str(), c.s(0)); }},
    {"ProFileImport_IntoFile", [](const Call& c) { CVelmorXML_ProFileImport(c.other.c_str(), c.file(), c.s(0)); }},
    // Key bindings, bound macros, feature switches
    {"AddProFileMacroWithKeyInfoItem",
     [](const Call& c) {
         // Seven texts from four bytes: s(1), s(2) and s(3) are each passed twice, so those
         // parameters vary together.
         CVelmorXML_AddProFileMacroWithKeyInfoItem(c.file(), c.s(0), c.s(1), c.s(2), c.s(3), c.s(2), c.s(1), c.s(3));
     }},
    {"AddProFileMacroWithKeyInfoItemStu",
     [](const Call& c) {
         // Only the key code and the value are set; the remaining texts are empty strings because
         // of the zeroing.
         KeyEventInfoStu item{};
         copy(item.keyCode, c.s(1));
         copy(item.Value, c.s(2));
         CVelmorXML_AddProFileMacroWithKeyInfoItemStu(c.file(), c.s(0), &item);
     }},
    {"DeleteProFileMacroWithKeyInfoItem",
     [](const Call& c) { CVelmorXML_DeleteProFileMacroWithKeyInfoItem(c.file(), c.s(0), c.s(1)); }},
    {"SelectProFileKeyOperateInfo",
     [](const Call& c) {
         filled<KeyEventInfoStu>(
             [&](KeyEventInfoStu* r) { CVelmorXML_SelectProFileKeyOperateInfo(c.file(), c.s(0), c.s(1), r); });
     }},
    {"ProFileKeyInfoSelectAll",
     [](const Call& c) {
         std::list<std::string> codes{"old"};
         CVelmorXML_ProFileKeyInfoSelectAll(c.file(), c.s(0), codes);
     }},
    {"IsProFileCurrentKeyLinkCustomEvent",
     [](const Call& c) { CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(c.file(), c.s(0), c.s(1)); }},
    {"GetProFileBindingEventKeysNum",
     [](const Call& c) { CVelmorXML_GetProFileBindingEventKeysNum(c.file(), c.s(0), c.s(1)); }},
    {"GetProFileValueNum", [](const Call& c) { CVelmorXML_GetProFileValueNum(c.file(), c.s(0), nullptr, c.s(1)); }},
    {"AddProFileBindMacroItem",
     [](const Call& c) {
         // Zero to two copies of one event. Byte 3 also picks the event's key code: 3 gives an
         // empty list, 4 one event with an empty key code, 5 two events with key code "4". The two
         // copies share the same mark, so duplicates reach the file.
         std::list<KeyOrMouseEventStu> events(c.choice[3] % 3, event(c));
         CVelmorXML_AddProFileBindMacroItem(c.file(), c.s(0), events, c.s(1), c.s(2));
     }},
    {"DeleteProFileBindMacroNode",
     [](const Call& c) { CVelmorXML_DeleteProFileBindMacroNode(c.file(), c.s(0), c.s(1)); }},
    {"ProFileMacroWithKeyInfoSelectAll",
     [](const Call& c) {
         std::list<KeyOrMouseEventStu> events;
         CVelmorXML_ProFileMacroWithKeyInfoSelectAll(c.file(), c.s(0), c.s(1), nullptr, events);
         // The list started empty, so every record in it was built by the library and all its text
         // fields must be terminated.
         check(events);
     }},
    {"AddProFileFunctionInfo",
     [](const Call& c) { CVelmorXML_AddProFileFunctionInfo(c.file(), c.s(0), c.s(1), c.s(2), c.s(3), c.s(1)); }},
    {"GetProFileFunctionInfo",
     [](const Call& c) {
         filled<FunctionInfoStu>([&](FunctionInfoStu* r) { CVelmorXML_GetProFileFunctionInfo(c.file(), c.s(0), r); });
     }},
    // Light settings
    {"AddProFileLightInfoItem",
     [](const Call& c) {
         // The fixed values 1 to 7 differ from one another, while the arguments' numbers go to the
         // parameters around them; n(3) is used twice.
         CVelmorXML_AddProFileLightInfoItem(c.file(), c.s(0), c.n(1), c.n(2), c.n(3), 1, 2, 3, 4, 5, 6, 7, c.n(3), 1, 0,
                                            0);
     }},
    {"ModifyProFileLightInfoItem",
     [](const Call& c) {
         CVelmorXML_ModifyProFileLightInfoItem(c.file(), c.s(0), c.n(1), c.n(2), 0, c.n(3), 1, 2, 3, 4, 5, 6, 7, 8,
                                               c.n(3), 1, 0, 0);
     }},
    {"IsProFileAlreadyHaveLightInfo",
     [](const Call& c) { CVelmorXML_IsProFileAlreadyHaveLightInfo(c.file(), c.s(0), c.n(1), c.n(2)); }},
    {"SelectProfileColorDataInfo",
     [](const Call& c) {
         // Nothing reads the record after the call; the step exercises the export's lookup and its
         // writes into a record of exactly this size.
         ColorInfoDataStu config;
         CVelmorXML_SelectProfileColorDataInfo(c.file(), c.s(0), c.n(1), c.n(2), &config);
     }},
    {"ModifyProFileLightSynchronizeStatus",
     [](const Call& c) { CVelmorXML_ModifyProFileLightSynchronizeStatus(c.file(), c.s(0), c.n(1)); }},
    {"SelectProFileLightSynchronizeStatus",
     [](const Call& c) { CVelmorXML_SelectProFileLightSynchronizeStatus(c.file(), c.s(0)); }},
    {"ModifyProFileLightTypeRuningStatus",
     [](const Call& c) { CVelmorXML_ModifyProFileLightTypeRuningStatus(c.file(), c.s(0), c.n(1)); }},
    {"SelectProFileLightTypeRuningStatus",
     [](const Call& c) { CVelmorXML_SelectProFileLightTypeRuningStatus(c.file(), c.s(0)); }},
    {"ModifyProFileMouseLightUsingIndex",
     [](const Call& c) { CVelmorXML_ModifyProFileMouseLightUsingIndex(c.file(), c.s(0), c.n(1), c.n(2)); }},
    {"SelectProFileMouseLightTypeUsingIndex",
     [](const Call& c) { CVelmorXML_SelectProFileMouseLightTypeUsingIndex(c.file(), c.s(0), c.n(1)); }},
    // Custom lights
    {"AddProFileCustomLightNode",
     [](const Call& c) { CVelmorXML_AddProFileCustomLightNode(c.file(), c.s(0), c.s(1), c.s(2), c.s(3), c.n(2)); }},
    {"AddProFileCustomLightDataInfo",
     [](const Call& c) {
         // Fields not set here are zero, so what gets stored depends on the input alone and not on
         // old stack contents.
         CustomLightItemStu item{};
         copy(item.keyCode, c.s(2));
         copy(item.codeName, c.s(3));
         item.indexX = c.n(2);
         item.indexY = c.n(3);
         CVelmorXML_AddProFileCustomLightDataInfo(c.file(), c.s(0), c.s(1), item);
     }},
    {"ClearProFileCustomLightNode",
     [](const Call& c) { CVelmorXML_ClearProFileCustomLightNode(c.file(), c.s(0), c.s(1)); }},
    {"DeleteProFileCustomLightNode",
     [](const Call& c) { CVelmorXML_DeleteProFileCustomLightNode(c.file(), c.s(0), c.s(1)); }},
    {"ModifyProFileCustomLightNodeName",
     [](const Call& c) { CVelmorXML_ModifyProFileCustomLightNodeName(c.file(), c.s(0), c.s(1), c.s(2)); }},
    {"ModifyProFileCustomLightNodeUsingStatus",
     [](const Call& c) {
         CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(c.file(), c.s(0), c.s(1), c.s(2), c.n(3));
     }},
    {"IsExistenceSelectCustomLightNode",
     [](const Call& c) { CVelmorXML_IsExistenceSelectCustomLightNode(c.file(), c.s(0), c.s(1)); }},
    {"FindCustomIndex", [](const Call& c) { CVelmorXML_FindCustomIndex(c.file(), c.s(0)); }},
    {"SelectProFileCustomLightAllNodes",
     [](const Call& c) {
         std::list<CustomLightNodeStu> nodes;
         CVelmorXML_SelectProFileCustomLightAllNodes(c.file(), c.s(0), nodes);
         check(nodes);
     }},
    {"ProFileCustomLightInfoSelectAll",
     [](const Call& c) {
         std::list<CustomLightItemStu> items;
         CVelmorXML_ProFileCustomLightInfoSelectAll(c.file(), c.s(0), c.s(1), items);
         check(items);
     }},
    {"ProFileCustomLightInfoSelectAll_Using",
     [](const Call& c) {
         std::list<CustomLightItemStu> items;
         CVelmorXML_ProFileCustomLightInfoSelectAll_Using(c.file(), c.s(0), c.s(1), items);
         check(items);
     }},
    {"XmlCustomLightInfoSelectAll",
     [](const Call& c) {
         std::list<CustomLightItemStu> items;
         CVelmorXML_XmlCustomLightInfoSelectAll(c.file(), c.s(0), items);
         check(items);
     }},
    // Expand light
    {"ExpandLight_CreateDataInfoNode",
     [](const Call& c) { CVelmorXML_ExpandLight_CreateDataInfoNode(c.file(), c.s(0)); }},
    {"ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode",
     [](const Call& c) { CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(c.file(), c.s(0)); }},
    {"ExpandLight_HardwareSensingAbout_IsExistenceNode",
     [](const Call& c) { CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(c.file(), c.s(0)); }},
    {"ExpandLight_AddProfileDesktopAreaColorCollectDataInfo",
     [](const Call& c) {
         CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(c.file(), c.s(0), c.n(1), c.n(2), c.n(3), 4);
     }},
    {"ExpandLight_AddProfileHardwareSensingInfoDataInfo",
     [](const Call& c) {
         CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(c.file(), c.s(0), c.n(1), c.n(2), c.n(3), 1, 2, 3,
                                                                      4, 5, 6, 7, 8, 9, 10, 11, 12, 13);
     }},
    {"ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo",
     [](const Call& c) {
         DesktopAreaInfoStu info;
         CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(c.file(), c.s(0), &info);
     }},
    {"ExpandLight_SelectProfileHardwareSensingInfoDataInfo",
     [](const Call& c) {
         HardwareSensingInfoStu info;
         CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(c.file(), c.s(0), &info);
     }},
    // Sleep times
    {"GetProFileIntoSleepTimeInfo",
     [](const Call& c) {
         SleepTimeInfoStu info;
         CVelmorXML_GetProFileIntoSleepTimeInfo(c.file(), c.s(0), &info);
     }},
    {"SetProFileIntoSleepTimeInfo",
     [](const Call& c) { CVelmorXML_SetProFileIntoSleepTimeInfo(c.file(), c.s(0), c.n(1), c.n(2)); }},
    // Onboard conversion, of a buffer made from the arguments, into the file
    {"ProFilesDataDeal_CustomEventKey",
     [](const Call& c) { CVelmorXML_ProFilesDataDeal_CustomEventKey(c.file(), c.s(0), onboardBuffer(c).data()); }},
    {"ProFilesDataDeal_MacrosDataInfo",
     [](const Call& c) { CVelmorXML_ProFilesDataDeal_MacrosDataInfo(c.file(), c.s(0), onboardBuffer(c).data()); }},
    {"ProFilesDataDeal_CustomLightRGB",
     [](const Call& c) { CVelmorXML_ProFilesDataDeal_CustomLightRGB(c.file(), c.s(0), onboardBuffer(c).data()); }},
    {"ProFilesDataDeal_LightConfigInfo",
     [](const Call& c) { CVelmorXML_ProFilesDataDeal_LightConfigInfo(c.file(), c.s(0), onboardBuffer(c).data()); }},
    // Macro file
    {"CreateMacroXmlParentNode", [](const Call& c) { CVelmorXML_CreateMacroXmlParentNode(c.file(), c.s(0), c.s(1)); }},
    {"AddKeyOrMouseEventItem",
     [](const Call& c) {
         // The temporary list lives until the call returns. As with bound macros, byte 3 gives
         // none, one or two equal events.
         CVelmorXML_AddKeyOrMouseEventItem(c.file(), std::list<KeyOrMouseEventStu>(c.choice[3] % 3, event(c)), c.s(0));
     }},
    {"DeleteEventItem", [](const Call& c) { CVelmorXML_DeleteEventItem(c.file(), c.s(0), c.s(1)); }},
    {"UpdateEventItem", [](const Call& c) { CVelmorXML_UpdateEventItem(c.file(), c.s(0), c.s(1), c.n(2), event(c)); }},
    {"MacroEventItemUpOrDownOperate",
     [](const Call& c) { CVelmorXML_MacroEventItemUpOrDownOperate(c.file(), c.s(0), c.s(1), c.n(2), c.n(3)); }},
    {"SelectAllKeyOrMouseEvent",
     [](const Call& c) {
         std::list<KeyOrMouseEventStu> events;
         CVelmorXML_SelectAllKeyOrMouseEvent(c.file(), c.s(0), &events);
         check(events);
     }},
    {"DeleteMacroNode", [](const Call& c) { CVelmorXML_DeleteMacroNode(c.file(), c.s(0)); }},
    {"ModifyMacroNodeName", [](const Call& c) { CVelmorXML_ModifyMacroNodeName(c.file(), c.s(0), c.s(1)); }},
    {"SelectMacroAllNodes",
     [](const Call& c) {
         std::vector<std::pair<std::string, std::string>> macros{{"old", "entry"}};
         CVelmorXML_SelectMacroAllNodes(c.file(), &macros);
     }},
    {"SelectMacroNodeStuDataInfo",
     [](const Call& c) {
         filled<MacroNodeStu>([&](MacroNodeStu* r) { CVelmorXML_SelectMacroNodeStuDataInfo(c.file(), c.s(0), r); });
     }},
    {"IsExistenceSelectMacroNode", [](const Call& c) { CVelmorXML_IsExistenceSelectMacroNode(c.file(), c.s(0)); }},
    {"IsExistenceSelectMacroNodeLikeName",
     [](const Call& c) { CVelmorXML_IsExistenceSelectMacroNodeLikeName(c.file(), c.s(0)); }},
    {"OnboardEditMacroWriteDeal",
     [](const Call& c) {
         // Up to 62 equal events: byte 62 gives 62, byte 63 wraps round to an empty list.
         std::list<KeyOrMouseEventStu> events(c.choice[3] % 63, event(c));
         // Three old values go in so that the size check below can tell replacing from appending:
         // a full block added behind them would be three entries too long.
         std::list<int32_t> block{1, 2, 3};
         CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &events, &block);
         // Holds for any number of events, including none: the block must come back at its full
         // fixed size.
         if (block.size() != VELMOR_ONBOARD_MACRO_BLOCK_SIZE) std::abort();
     }},
    // Advanced keys
    {"SeniorKey_CreateXMLFile", [](const Call& c) { CVelmorXML_SeniorKey_CreateXMLFile(c.file()); }},
    {"SeniorKey_CreateProFileXmlParentNode",
     [](const Call& c) { CVelmorXML_SeniorKey_CreateProFileXmlParentNode(c.file()); }},
    {"SeniorKey_AddInfoItem", [](const Call& c) { CVelmorXML_SeniorKey_AddInfoItem(c.file(), c.n(0), seniorKey(c)); }},
    {"SeniorKey_ModifyInfoItem",
     [](const Call& c) { CVelmorXML_SeniorKey_ModifyInfoItem(c.file(), c.n(0), seniorKey(c)); }},
    {"SeniorKey_DeleteInfoItem", [](const Call& c) { CVelmorXML_SeniorKey_DeleteInfoItem(c.file(), c.n(0), c.n(1)); }},
    {"SeniorKey_SelectAllInfoItem",
     [](const Call& c) {
         std::list<SeniorKeyInfoStu> keys;
         CVelmorXML_SeniorKey_SelectAllInfoItem(c.file(), &keys);
         check(keys);
     }},
    {"SeniorKey_isInfoItemHave", [](const Call& c) { CVelmorXML_SeniorKey_isInfoItemHave(c.file(), c.n(0)); }},
    {"SeniorKey_GetDKSStrokeStuInfo",
     [](const Call& c) {
         DKSStrokeStu stroke;
         CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(c.file(), &stroke);
     }},
    {"SeniorKey_ModifyDKSStrokeStuInfo",
     [](const Call& c) { CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(c.file(), c.n(0), c.n(1), c.n(2), c.n(3)); }},
    // Analog trigger sets
    {"AxisTriggerData_CreateXmlParentNode",
     [](const Call& c) { CVelmorXML_AxisTriggerData_CreateXmlParentNode(c.file(), c.s(0), c.s(1)); }},
    {"AxisTriggerData_AddDataInfoItem",
     [](const Call& c) {
         // Set by position, so the values follow the order of the record's members; reordering
         // them would move the values without a compile error as long as the types still convert.
         TriggerDataInfoStu item{c.n(1), c.n(2), c.n(3), c.n(1), 1, 2, 3, 4};
         CVelmorXML_AxisTriggerData_AddDataInfoItem(c.file(), std::list<TriggerDataInfoStu>(c.choice[3] % 3, item),
                                                    c.s(0));
     }},
    {"AxisTriggerData_ModifyNode",
     [](const Call& c) {
         CVelmorXML_AxisTriggerData_ModifyNode(c.file(), c.s(0), c.n(1), c.n(2), c.n(3), 1, 2, 3, 4, 5);
     }},
    {"AxisTriggerData_DeleteNode", [](const Call& c) { CVelmorXML_AxisTriggerData_DeleteNode(c.file(), c.s(0)); }},
    {"AxisTriggerData_CleanNode", [](const Call& c) { CVelmorXML_AxisTriggerData_CleanNode(c.file(), c.s(0)); }},
    {"AxisTriggerData_SelectAllKeysDataInfo",
     [](const Call& c) {
         std::list<TriggerDataInfoStu> items;
         CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(c.file(), c.s(0), &items);
     }},
    // SnapTap pairs
    {"SnapTap_CreateXMLFile", [](const Call& c) { CVelmorXML_SnapTap_CreateXMLFile(c.file()); }},
    {"SnapTap_CreateNode", [](const Call& c) { CVelmorXML_SnapTap_CreateNode(c.file(), snapTap(c)); }},
    {"SnapTap_ModifyNode", [](const Call& c) { CVelmorXML_SnapTap_ModifyNode(c.file(), snapTap(c)); }},
    {"SnapTap_DeleteNode", [](const Call& c) { CVelmorXML_SnapTap_DeleteNode(c.file(), c.n(0)); }},
    {"SnapTap_IsExistenceNode", [](const Call& c) { CVelmorXML_SnapTap_IsExistenceNode(c.file(), c.n(0)); }},
    {"SnapTap_SelectAllNodes",
     [](const Call& c) {
         std::list<SnapTapStu> pairs;
         CVelmorXML_SnapTap_SelectAllNodes(c.file(), &pairs);
         check(pairs);
     }},
    // Layered event lists
    {"POS_CreateXmlParentNode_128Bit",
     [](const Call& c) { CVelmorXML_POS_CreateXmlParentNode_128Bit(c.file(), c.s(0), c.s(1)); }},
    {"POS_CreateXmlParentNode_Layer",
     [](const Call& c) { CVelmorXML_POS_CreateXmlParentNode_Layer(c.file(), c.s(0), c.s(1)); }},
    {"POS_AddEventItem_128Bit_AddItem",
     [](const Call& c) { CVelmorXML_POS_AddEventItem_128Bit_AddItem(c.file(), c.n(0), c.n(1), c.n(2), c.n(3), 4); }},
    {"POS_InsertSelectAllEvents_128Bit",
     [](const Call& c) {
         // records.h has no overload for this record, so the list is not passed to check() and the
         // step covers the call alone.
         std::list<PosEventItemStu> items;
         CVelmorXML_POS_InsertSelectAllEvents_128Bit(c.file(), c.n(0), &items);
     }},
    {"POS_SelectAllEvents_128Bit",
     [](const Call& c) {
         std::list<PosEventItemStu> items;
         CVelmorXML_POS_SelectAllEvents_128Bit(c.file(), c.n(0), &items);
     }},
    {"POS_QueryLastMarkNum_128Bit",
     [](const Call& c) { CVelmorXML_POS_QueryLastMarkNum_128Bit(c.file(), c.n(0), c.n(1)); }},
    {"DeleteEventItem_128Bit_DelItem",
     [](const Call& c) { CVelmorXML_DeleteEventItem_128Bit_DelItem(c.file(), c.n(0)); }},
};

// The second file of export and import: a small valid profile file.
constexpr char kOtherFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters profileIndex=\"1\">\n"
    "    <config index=\"1\" name=\"P1\" proFileAppName=\"\" proFileAppIco=\"\">\n"
    "        <keyEvent />\n    </config>\n</Parameters>\n";

// The step count byte is taken modulo this: byte 7 gives 1 + 7 % 4 = 4 steps. The input layout
// described at the top has to change along with it.
constexpr int kMostSteps = 4;

}  // namespace

// Runs once before the first input, so the XML family is initialised a single time and the inputs
// share that state.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::initialize(CVelmorXML_Init); }

// Decodes the whole input, puts the files in place, then runs the steps in order on one store
// file, so each step sees what the earlier ones left in it. An empty input still does something:
// its bytes read as 0, giving one CreateXMLFile step on an empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& directory = fuzz::scratchDirectory();
    fuzz::Reader input(data, size);
    const int steps = 1 + input.upTo(kMostSteps - 1);
    // The steps are collected before any of them runs, because the file's bytes come behind them
    // in the input and the file must exist first. The pointers stay valid since kSteps is a
    // constant table.
    std::vector<std::pair<const Step*, std::array<uint8_t, 4>>> script;
    for (int i = 0; i < steps; ++i) {
        // A single byte reaches at most 256 rows; a table longer than that would have rows that
        // cannot be selected.
        const Step* step = &kSteps[input.byte() % std::size(kSteps)];
        std::array<uint8_t, 4> choice;
        // Fills all four bytes; beyond the input's end they are 0, which stands for the text "1"
        // and the number 0.
        for (uint8_t& byte : choice) byte = input.byte();
        script.emplace_back(step, choice);
    }
    // Has to follow the loop, as it takes everything the steps have not consumed.
    std::vector<uint8_t> file = input.rest();

    Call call{directory + "/store.xml", "", {}};
    // The order gives choice[3] its meaning: remainder 0 is the valid file, 1 the fuzzed file
    // itself, so that export and import read and write one path, 2 a file that is absent when the
    // run starts, 3 the scratch directory.
    const std::string others[] = {directory + "/other.xml", call.path, directory + "/missing.xml", directory};
    // All three paths are reset for every input. Exports may have rewritten the second file or
    // created the missing one, and without the reset a result would depend on earlier inputs and
    // could not be reproduced alone.
    fuzz::writeFile(call.path, file.data(), file.size());
    // One less than the array's size, so the string's closing NUL does not end up in the XML file.
    fuzz::writeFile(others[0], kOtherFile, sizeof kOtherFile - 1);
    // The result is ignored because the file usually does not exist.
    std::remove(others[2].c_str());
    for (const auto& [step, choice] : script) {
        call.choice = choice;
        // The export and import steps do not otherwise use byte 3, so the second path varies
        // independently of their profile index. Byte 6 gives 6 % 4 = 2, the missing file.
        call.other = others[choice[3] % std::size(others)];
        step->run(call);
    }
    return 0;
}
