// Each C form against its C++ twin: both run on copies of the same files
// with the same inputs, and their results, the files they leave and the
// diagnostic messages they write must agree, export by export.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "simulator/simhid.h"
#include "test_platform.h"
#include "velmorSdk.h"

namespace {

// What a call gave: its status (the twin's result in the C form's terms)
// and its items, each as its bytes or its text.
struct Result {
    // Twins that return nothing count as OK; a twin's false becomes a failure status, so that both
    // sides can be compared as one number.
    int32_t status = VELMOR_STATUS_OK;
    // Kept in the order given, so a form that lists the right items in another order fails.
    std::vector<std::string> items;
    int calls = 1;  // of the library code behind the C++ twin
};

// Takes the raw memory, padding and the bytes behind a text's terminator included. It therefore
// suits plain records only, and twin and form must agree on those bytes too.
template <class Record>
std::string bytesOf(const Record& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A text cut to a field of width bytes, as the C form's records hold it.
std::string cut(const std::string& text, size_t width) { return text.substr(0, width - 1); }

// Items are copied even when found is false, so a twin that fails but leaves records behind would
// differ from a form that gives none.
template <class Container>
Result twinRecords(bool found, const Container& all, int32_t failure = VELMOR_STATUS_NOT_FOUND) {
    Result result{found ? VELMOR_STATUS_OK : failure, {}};
    for (const auto& record : all) result.items.push_back(bytesOf(record));
    return result;
}

// Runs a C form that fills a list twice, first to ask the total, then with
// an array of exactly that many; items become text through toText.
template <class Item, class Form, class ToText>
Result formList(Form form, ToText toText) {
    // Starts at -1 so that a form which never writes the total cannot pass for an empty list: the
    // vector's size would become huge and its construction throw.
    int32_t total = -1;
    int32_t asked = form(static_cast<Item*>(nullptr), 0, &total);
    std::vector<Item> items(static_cast<size_t>(total));
    int32_t filled = -1;
    // The array has exactly the size asked for, so the form must not need spare room. With a total
    // of 0 this is simply a second call with capacity 0. The 2 records both calls for the
    // comparison of messages.
    Result result{form(items.data(), total, &filled), {}, 2};
    // Asking and filling must give the same status, also on failure: asking with no array is not
    // answered as too small.
    EXPECT_EQ(asked, result.status);
    EXPECT_EQ(filled, total);
    for (const Item& item : items) result.items.push_back(toText(item));
    return result;
}
// For forms whose items are the twin's own records, where the bytes can be compared directly.
template <class Item, class Form>
Result formList(Form form) {
    return formList<Item>(form, [](const Item& item) { return bytesOf(item); });
}

// The braces zero the whole record, which the comparison by bytes relies on. The delay of 300 is
// more than one byte can hold, so the encoded macro block is compared for such a value too.
KeyOrMouseEventStu event(const char* mark, const char* keyCode, const char* operateExplain) {
    KeyOrMouseEventStu e{};
    std::strcpy(e.mark, mark);
    std::strcpy(e.delay, "300");
    std::strcpy(e.type, "key");
    std::strcpy(e.keyCode, keyCode);
    std::strcpy(e.codeName, "A");
    std::strcpy(e.operateExplain, operateExplain);
    return e;
}
// Holds a full press and release and then a press left open, whose code 513 also exceeds one byte.
// The C forms get this array by pointer and count, the twins a list copied from it.
const std::vector<KeyOrMouseEventStu> kEvents = {event("1", "4", "down"), event("1", "4", "up"),
                                                 event("2", "513", "down")};
const std::vector<TriggerDataInfoStu> kTriggers = {{4, 3, 1, 1, 10, 20, 30, 40}, {5, 3, 2, 1, 11, 21, 31, 41}};

// The files every case starts from, made by the plain exports.
void makeFiles(const std::string& dir) {
    // Each file is created first, then its parent nodes, then the items that name those nodes.
    const std::string profiles = dir + "/profiles.xml";
    CVelmorXML_CreateXMLFile(profiles.c_str());
    CVelmorXML_CreateProFileXmlParentNode(profiles.c_str(), "1", "First", 0);
    CVelmorXML_CreateProFileXmlParentNode(profiles.c_str(), "2",
                                          "A name longer than the sixty-three characters of a list entry", 1);
    CVelmorXML_AddProFileMacroWithKeyInfoItem(profiles.c_str(), "1", "4", "A", "1", "1", "0", "m1");
    // Its 32 characters go into the file whole; the key code case cuts the twin's text to the
    // field before comparing.
    CVelmorXML_AddProFileMacroWithKeyInfoItem(profiles.c_str(), "1", "a key code longer than its field", "B", "1", "1",
                                              "0", "");
    CVelmorXML_AddProFileBindMacroItem(profiles.c_str(), "1", {kEvents.begin(), kEvents.end()}, "m1", "Macro");
    CVelmorXML_AddProFileCustomLightNode(profiles.c_str(), "1", "0", "Custom", "1", 0);
    CVelmorXML_AddProFileCustomLightDataInfo(profiles.c_str(), "1", "0", {"4", "A", 3, 1, 10, 20, 30, 0});
    CVelmorXML_AddProFileCustomLightDataInfo(profiles.c_str(), "1", "0", {"5", "B", 3, 2, 40, 50, 60, 0});

    const std::string macros = dir + "/macros.xml";
    CVelmorXML_CreateXMLFile(macros.c_str());
    CVelmorXML_CreateMacroXmlParentNode(macros.c_str(), "1", "Macro");
    // Stays without events, so the case that adds events to macro "2" starts from an empty macro.
    CVelmorXML_CreateMacroXmlParentNode(macros.c_str(), "2", "Other");
    CVelmorXML_AddKeyOrMouseEventItem(macros.c_str(), {kEvents.begin(), kEvents.end()}, "1");

    const std::string advanced = dir + "/advanced.xml";
    CVelmorXML_SeniorKey_CreateXMLFile(advanced.c_str());
    CVelmorXML_SeniorKey_CreateProFileXmlParentNode(advanced.c_str());
    // Zeroed so that the texts not set below are empty in the file.
    SeniorKeyInfoStu key{};
    key.index = 3;
    std::strcpy(key.name, "Toggle");
    std::strcpy(key.keyCode1, "4");
    CVelmorXML_SeniorKey_AddInfoItem(advanced.c_str(), 3, key);

    const std::string triggers = dir + "/triggers.xml";
    CVelmorXML_CreateXMLFile(triggers.c_str());
    CVelmorXML_AxisTriggerData_CreateXmlParentNode(triggers.c_str(), "1", "Set");
    CVelmorXML_AxisTriggerData_AddDataInfoItem(triggers.c_str(), {kTriggers.begin(), kTriggers.end()}, "1");

    const std::string snapTap = dir + "/snaptap.xml";
    CVelmorXML_SnapTap_CreateXMLFile(snapTap.c_str());
    SnapTapStu pair{};
    pair.bindingIndex = 1;
    pair.key1Code = 4;
    pair.key2Code = 7;
    CVelmorXML_SnapTap_CreateNode(snapTap.c_str(), pair);

    const std::string layered = dir + "/layered.xml";
    CVelmorXML_CreateXMLFile(layered.c_str());
    CVelmorXML_POS_CreateXmlParentNode_128Bit(layered.c_str(), "1", "Layer");
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(layered.c_str(), 1, 1, 0, 1, 4);
    // Differs from the first event in the fourth argument as well as in mark and code, so the two
    // records cannot be mistaken for each other.
    CVelmorXML_POS_AddEventItem_128Bit_AddItem(layered.c_str(), 1, 2, 1, 1, 5);
}

// One export in both its shapes. The two functions return the same kind of Result, so one loop can
// compare all cases without knowing their types.
struct TwinCase {
    // Shown with a failure. A part after a comma names the special situation of a second case for
    // the same export.
    const char* name;
    // Each runs on a directory holding the files of makeFiles.
    std::function<Result(const std::string& dir)> twin;
    // Runs after twin in the same process but on its own copy of the files, so what the twin wrote
    // to disk cannot help it.
    std::function<Result(const std::string& dir)> form;
};

// Returns a temporary: callers take its c_str() inside the call itself, as the pointer dies with
// the full expression.
std::string at(const std::string& dir, const char* file) { return dir + "/" + file; }

// The bar keeps the two fields apart, so "1|First" cannot equal a split at another place.
std::string indexNameText(const VelmorIndexName& item) { return std::string(item.index) + "|" + item.name; }
// The twin's names have no width limit, so both parts are cut to what the C record can hold. cut
// counts bytes, which matches the form here because the names in the made files are plain ASCII.
Result twinIndexNames(const std::vector<std::pair<std::string, std::string>>& all) {
    Result result;
    for (const auto& [index, name] : all) {
        result.items.push_back(cut(index, VELMOR_INDEX_NAME_WIDTH) + "|" + cut(name, VELMOR_INDEX_NAME_WIDTH));
    }
    return result;
}

// The result of a call that hands a list in.
Result handedIn(int32_t status) { return Result{status, {}}; }

// A C form that fills a list of the records its twin fills: twin(dir, list)
// runs the twin (whose bool, when it has one, says whether it found what it
// read), form(dir, items, capacity, total) the C form.
template <class Record, class Twin, class Form>
TwinCase recordsCase(const char* name, Twin twin, Form form) {
    // Both lambdas copy twin and form, since the returned case outlives this function's
    // parameters.
    return {name,
            [=](const std::string& d) {
                std::list<Record> all;
                // Decided at compile time from the twin's return type. A void twin has no way to
                // report a failure, so its status is OK and only its records can differ.
                if constexpr (std::is_void_v<decltype(twin(d, all))>) {
                    twin(d, all);
                    return twinRecords(true, all);
                } else {
                    bool found = twin(d, all);
                    return twinRecords(found, all);
                }
            },
            [=](const std::string& d) {
                // Capturing by reference is enough here, because formList has made both calls
                // before it returns.
                return formList<Record>(
                    [&](Record* items, int32_t capacity, int32_t* total) { return form(d, items, capacity, total); });
            }};
}

// The events of kEvents added to the macro of key.
TwinCase addEventsCase(const char* name, std::string key) {
    // The key is a string held by value, so the stored lambdas own their copy.
    return {name,
            [=](const std::string& d) {
                bool added = CVelmorXML_AddKeyOrMouseEventItem(at(d, "macros.xml").c_str(),
                                                               {kEvents.begin(), kEvents.end()}, key.c_str());
                // Ties the twin's bool to the thread's last status: true has to mean OK and
                // nothing else.
                EXPECT_EQ(added, velmor_LastStatus() == VELMOR_STATUS_OK);
                // The bool alone cannot say why a call failed, so the status to compare is taken
                // from velmor_LastStatus. No other library call may come between.
                return handedIn(velmor_LastStatus());
            },
            [=](const std::string& d) {
                return handedIn(velmor_AddKeyOrMouseEventItem(at(d, "macros.xml").c_str(), kEvents.data(),
                                                              static_cast<int32_t>(kEvents.size()), key.c_str()));
            }};
}

// The side frame's cells after a side configuration.
std::vector<std::string> sideCells;
// The callback has no user pointer, hence the global vector. Clearing it first makes it hold the
// last frame only.
int VELMOR_CALL keepSideCells(LightCell* cells) {
    sideCells.clear();
    // Reads exactly VELMOR_SIDE_LED_COUNT cells; the callback is told no length.
    for (int i = 0; i < VELMOR_SIDE_LED_COUNT; ++i) sideCells.push_back(bytesOf(cells[i]));
    return 0;
}
// Set by position, like the struct's declaration. Twin and form share it, so a difference in the
// frame comes from the way the call was made.
const ColorInfoDataStu kSideConfig = {1, VELMOR_EFFECT_SIDE_WAVE, 80, 2, 255, 0, 0, 0, 0, 40, 0, 1, 1, 0};
const std::vector<int32_t> kSideLeds = {1, 0, 1, 1, 0, 1};

// One entry per comparison. The lambdas read kEvents, kTriggers and the side settings only when a
// test runs them, not while this list is built. An export that fits recordsCase needs just its two
// calls; the others spell out how their items become text.
const std::vector<TwinCase> kCases = {
    recordsCase<SupportInfoStu>(
        "GetSupportInfoList", [](auto&, auto& all) { return CVelmorHid_GetSupportInfoList(all); },
        [](auto&, auto* items, int32_t capacity, int32_t* total) {
            return velmor_GetSupportInfoList(items, capacity, total);
        }),
    {"GetHidInfoStuMapList",
     [](auto&) {
         // A std::map is walked in key order, so the form has to list its models sorted by name to
         // match.
         std::map<std::string, HidInfoStu> all;
         CVelmorHid_GetHidInfoStuMapList(all);
         Result result;
         for (const auto& [model, info] : all)
             result.items.push_back(cut(model, VELMOR_MODEL_NAME_WIDTH) + bytesOf(info));
         return result;
     },
     [](auto&) {
         // Puts the model's name in front of the record's bytes, the same layout the twin's side
         // builds from the map's key and value.
         return formList<VelmorModelInfo>(velmor_GetHidInfoStuMapList, [](const VelmorModelInfo& item) {
             return std::string(item.model) + bytesOf(item.info);
         });
     }},
    {"GetHidInfoList",
     [](auto&) {
         std::list<std::string> all;
         CVelmorHid_GetHidInfoList(all);
         // The paths are not cut, so one too long for the form's field would show up as a
         // difference.
         return Result{VELMOR_STATUS_OK, {all.begin(), all.end()}};
     },
     [](auto&) {
         return formList<VelmorPathText>(velmor_GetHidInfoList,
                                         [](const VelmorPathText& item) { return std::string(item.path); });
     }},
    {"KeyboardKeyCodeAndCharacterListMapInit",
     [](auto&) {
         CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit({{4, "A"}, {5, "B"}});
         return handedIn(VELMOR_STATUS_OK);
     },
     [](auto&) {
         // The third row repeats code 4, which a list allows and the call must still answer with
         // OK. What gets compared is the status, the files and the messages.
         const VelmorKeyName names[] = {{4, "A"}, {5, "B"}, {4, "not taken"}};
         return handedIn(velmor_KeyboardKeyCodeAndCharacterListMapInit(names, 3));
     }},
    {"SetSideColorInfoDataStu",
     [](auto&) {
         CVelmorHid_SetSideColorInfoDataStu(kSideConfig, 0, {kSideLeds.begin(), kSideLeds.end()});
         // The twin returns nothing, so its effect is observed by running one frame and keeping
         // its cells.
         CVelmorHid_sideLightColorRuning(keepSideCells);
         return Result{VELMOR_STATUS_OK, sideCells};
     },
     [](auto&) {
         int32_t status =
             velmor_SetSideColorInfoDataStu(kSideConfig, kSideLeds.data(), static_cast<int32_t>(kSideLeds.size()));
         // The status was taken before this call. Both sides compare the first frame after
         // configuring, so configuring has to bring the moving effect to the same start each time.
         CVelmorHid_sideLightColorRuning(keepSideCells);
         return Result{status, sideCells};
     }},
    {"SelectProFileAllNodes",
     [](auto& d) {
         std::vector<std::pair<std::string, std::string>> all;
         // This twin takes its container by reference, while the macro counterpart further down
         // takes a pointer.
         CVelmorXML_SelectProFileAllNodes(at(d, "profiles.xml").c_str(), all);
         return twinIndexNames(all);
     },
     [](auto& d) {
         return formList<VelmorIndexName>(
             [&](auto* items, int32_t capacity, int32_t* total) {
                 return velmor_SelectProFileAllNodes(at(d, "profiles.xml").c_str(), items, capacity, total);
             },
             indexNameText);
     }},
    {"ProFileKeyInfoSelectAll",
     [](auto& d) {
         std::list<std::string> all;
         CVelmorXML_ProFileKeyInfoSelectAll(at(d, "profiles.xml").c_str(), "1", all);
         Result result;
         // Cut like the index names, because the form returns fixed-width texts; the long key code
         // made for profile "1" is what exercises this.
         for (const std::string& code : all) result.items.push_back(cut(code, VELMOR_KEY_CODE_WIDTH));
         return result;
     },
     [](auto& d) {
         return formList<VelmorKeyCodeText>(
             [&](auto* items, int32_t capacity, int32_t* total) {
                 return velmor_ProFileKeyInfoSelectAll(at(d, "profiles.xml").c_str(), "1", items, capacity, total);
             },
             [](const VelmorKeyCodeText& item) { return std::string(item.keyCode); });
     }},
    {"AddProFileBindMacroItem",
     [](auto& d) {
         CVelmorXML_AddProFileBindMacroItem(at(d, "profiles.xml").c_str(), "2", {kEvents.begin(), kEvents.end()}, "m2",
                                            "Bound");
         // The twin gives no result, so the real comparison is that of the profile file each side
         // leaves behind.
         return handedIn(VELMOR_STATUS_OK);
     },
     [](auto& d) {
         return handedIn(velmor_AddProFileBindMacroItem(at(d, "profiles.xml").c_str(), "2", kEvents.data(),
                                                        static_cast<int32_t>(kEvents.size()), "m2", "Bound"));
     }},
    recordsCase<KeyOrMouseEventStu>(
        "ProFileMacroWithKeyInfoSelectAll",
        [](auto& d, auto& all) {
            // The twin has one more parameter, given null here, for which the C form has no
            // counterpart.
            return CVelmorXML_ProFileMacroWithKeyInfoSelectAll(at(d, "profiles.xml").c_str(), "1", "m1", nullptr, all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_ProFileMacroWithKeyInfoSelectAll(at(d, "profiles.xml").c_str(), "1", "m1", items, capacity,
                                                           total);
        }),
    recordsCase<CustomLightNodeStu>(
        "SelectProFileCustomLightAllNodes",
        [](auto& d, auto& all) {
            return CVelmorXML_SelectProFileCustomLightAllNodes(at(d, "profiles.xml").c_str(), "1", all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_SelectProFileCustomLightAllNodes(at(d, "profiles.xml").c_str(), "1", items, capacity, total);
        }),
    recordsCase<CustomLightItemStu>(
        "ProFileCustomLightInfoSelectAll",
        [](auto& d, auto& all) {
            return CVelmorXML_ProFileCustomLightInfoSelectAll(at(d, "profiles.xml").c_str(), "1", "0", all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_ProFileCustomLightInfoSelectAll(at(d, "profiles.xml").c_str(), "1", "0", items, capacity,
                                                          total);
        }),
    recordsCase<CustomLightItemStu>(
        "ProFileCustomLightInfoSelectAll_Using",
        [](auto& d, auto& all) {
            return CVelmorXML_ProFileCustomLightInfoSelectAll_Using(at(d, "profiles.xml").c_str(), "1", "0", all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_ProFileCustomLightInfoSelectAll_Using(at(d, "profiles.xml").c_str(), "1", "0", items,
                                                                capacity, total);
        }),
    recordsCase<CustomLightItemStu>(
        "XmlCustomLightInfoSelectAll",
        [](auto& d, auto& all) {
            // Names only the profile, where the two cases above also name the light node "0".
            return CVelmorXML_XmlCustomLightInfoSelectAll(at(d, "profiles.xml").c_str(), "1", all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_XmlCustomLightInfoSelectAll(at(d, "profiles.xml").c_str(), "1", items, capacity, total);
        }),
    addEventsCase("AddKeyOrMouseEventItem", "2"),
    addEventsCase("AddKeyOrMouseEventItem, no such macro", "9"),
    recordsCase<KeyOrMouseEventStu>(
        "SelectAllKeyOrMouseEvent",
        [](auto& d, auto& all) { return CVelmorXML_SelectAllKeyOrMouseEvent(at(d, "macros.xml").c_str(), "1", &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_SelectAllKeyOrMouseEvent(at(d, "macros.xml").c_str(), "1", items, capacity, total);
        }),
    recordsCase<KeyOrMouseEventStu>(
        "SelectAllKeyOrMouseEvent, no such macro",
        [](auto& d, auto& all) { return CVelmorXML_SelectAllKeyOrMouseEvent(at(d, "macros.xml").c_str(), "9", &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            // The twin's false turns into VELMOR_STATUS_NOT_FOUND in twinRecords, so this pins the
            // form to that status with no items.
            return velmor_SelectAllKeyOrMouseEvent(at(d, "macros.xml").c_str(), "9", items, capacity, total);
        }),
    {"SelectMacroAllNodes",
     [](auto& d) {
         std::vector<std::pair<std::string, std::string>> all;
         CVelmorXML_SelectMacroAllNodes(at(d, "macros.xml").c_str(), &all);
         return twinIndexNames(all);
     },
     [](auto& d) {
         return formList<VelmorIndexName>(
             [&](auto* items, int32_t capacity, int32_t* total) {
                 return velmor_SelectMacroAllNodes(at(d, "macros.xml").c_str(), items, capacity, total);
             },
             indexNameText);
     }},
    recordsCase<SeniorKeyInfoStu>(
        "SeniorKey_SelectAllInfoItem",
        [](auto& d, auto& all) { return CVelmorXML_SeniorKey_SelectAllInfoItem(at(d, "advanced.xml").c_str(), &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_SeniorKey_SelectAllInfoItem(at(d, "advanced.xml").c_str(), items, capacity, total);
        }),
    {"OnboardEditMacroWriteDeal",
     [](auto&) {
         // The twin works on lists and writes each byte as an int32_t, where the form fills a byte
         // array.
         std::list<KeyOrMouseEventStu> events(kEvents.begin(), kEvents.end());
         std::list<int32_t> block;
         CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &events, &block);
         Result result;
         // Numbers become text on both sides, so 4 is "4" whether it came as an int32_t or a byte.
         // A twin value outside 0 to 255 would show as a difference.
         for (int32_t value : block) result.items.push_back(std::to_string(value));
         return result;
     },
     [](auto&) {
         return formList<uint8_t>(
             [&](auto* items, int32_t capacity, int32_t* total) {
                 return velmor_OnboardEditMacroWriteDeal(kEvents.data(), static_cast<int32_t>(kEvents.size()), items,
                                                         capacity, total);
             },
             [](uint8_t byte) { return std::to_string(byte); });
     }},
    {"AxisTriggerData_AddDataInfoItem",
     [](auto& d) {
         bool added = CVelmorXML_AxisTriggerData_AddDataInfoItem(at(d, "triggers.xml").c_str(),
                                                                 {kTriggers.begin(), kTriggers.end()}, "1");
         // The same tie between bool and last status as for the macro events, checked before the
         // status is handed on.
         EXPECT_EQ(added, velmor_LastStatus() == VELMOR_STATUS_OK);
         return handedIn(velmor_LastStatus());
     },
     [](auto& d) {
         return handedIn(velmor_AxisTriggerData_AddDataInfoItem(at(d, "triggers.xml").c_str(), kTriggers.data(),
                                                                static_cast<int32_t>(kTriggers.size()), "1"));
     }},
    recordsCase<TriggerDataInfoStu>(
        "AxisTriggerData_SelectAllKeysDataInfo",
        [](auto& d, auto& all) {
            return CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(at(d, "triggers.xml").c_str(), "1", &all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_AxisTriggerData_SelectAllKeysDataInfo(at(d, "triggers.xml").c_str(), "1", items, capacity,
                                                                total);
        }),
    recordsCase<SnapTapStu>(
        "SnapTap_SelectAllNodes",
        [](auto& d, auto& all) { return CVelmorXML_SnapTap_SelectAllNodes(at(d, "snaptap.xml").c_str(), &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_SnapTap_SelectAllNodes(at(d, "snaptap.xml").c_str(), items, capacity, total);
        }),
    recordsCase<SnapTapStu>(
        "SnapTap_SelectAllNodes, no file",
        [](auto& d, auto& all) { return CVelmorXML_SnapTap_SelectAllNodes(at(d, "missing.xml").c_str(), &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            // makeFiles creates no such file. The later comparison of directories also covers
            // whether either side creates it while reading.
            return velmor_SnapTap_SelectAllNodes(at(d, "missing.xml").c_str(), items, capacity, total);
        }),
    recordsCase<PosEventItemStu>(
        "POS_InsertSelectAllEvents_128Bit",
        [](auto& d, auto& all) {
            return CVelmorXML_POS_InsertSelectAllEvents_128Bit(at(d, "layered.xml").c_str(), 1, &all);
        },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_POS_InsertSelectAllEvents_128Bit(at(d, "layered.xml").c_str(), 1, items, capacity, total);
        }),
    recordsCase<PosEventItemStu>(
        "POS_SelectAllEvents_128Bit",
        [](auto& d, auto& all) { return CVelmorXML_POS_SelectAllEvents_128Bit(at(d, "layered.xml").c_str(), 1, &all); },
        [](auto& d, auto* items, int32_t capacity, int32_t* total) {
            return velmor_POS_SelectAllEvents_128Bit(at(d, "layered.xml").c_str(), 1, items, capacity, total);
        }),

};

// The diagnostic messages of one run, gathered.
void VELMOR_CALL gather(const char* text, int32_t length, void* user) {
    // Appends by length and so keeps messages joined exactly as written. The string behind user
    // must stay alive as long as this callback is installed.
    static_cast<std::string*>(user)->append(text, static_cast<size_t>(length));
}

// Keyed by file name, so the unspecified order in which a directory is listed does not affect the
// comparison.
std::map<std::string, std::string> filesIn(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Binary mode keeps line endings as they are on disk, so that a difference in them counts
        // as well.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        // An empty file puts nothing into the stream, and its entry is then the empty string.
        text << in.rdbuf();
        files[entry.path().filename().string()] = text.str();
    }
    return files;
}

// Sets up one simulated keyboard per test and shares one set of made files among them. The tests
// work on copies or on directories of their own, so the shared set stays as it was made.
class CFormTwins : public ::testing::Test {
   protected:
    void SetUp() override {
        // Clears devices an earlier test may have left, before the library is initialised and the
        // one keyboard is added.
        simhid::reset();
        ASSERT_EQ(CVelmorHid_Init(), 0);
        CVelmorLight_Init();
        CVelmorXML_Init();
        simhid::DeviceDescription keyboard;
        keyboard.vendorId = 0x7E57;
        keyboard.productId = 0x1087;
        keyboard.interfaces = {{0, 1}, {2, 2}};
        simhid::addDevice(keyboard);
    }
    void TearDown() override {
        // runOnFreshFiles leaves the library silent, and the route is process-wide, so later tests
        // would lose their messages without this.
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_STANDARD_OUTPUT, nullptr, nullptr);
        simhid::reset();
    }

    // Everything about a call that twin and form must agree on.
    struct Run {
        Result result;
        std::string diagnostics;
        std::map<std::string, std::string> files;
    };
    // The files are made once and copied for each run.
    static void SetUpTestSuite() {
        // Runs before the first SetUp, so the XML part has to be initialised here for makeFiles to
        // work.
        CVelmorXML_Init();
        made_ = testplatform::makeTempDirectory("velmor-twins-made");
        makeFiles(made_);
    }
    static void TearDownTestSuite() { testplatform::removeTree(made_); }

    // Copies the made files, gathers messages only during the call itself, then reads the
    // directory before deleting it. The two runs of a case thus start from equal files.
    static Run runOnFreshFiles(const std::function<Result(const std::string&)>& call) {
        std::string dir = testplatform::makeTempDirectory("velmor-twins");
        for (const auto& entry : std::filesystem::directory_iterator(made_)) {
            // Copies one level only, which is enough because makeFiles creates no subdirectories.
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir) / entry.path().filename());
        }
        Run run;
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, gather, &run.diagnostics);
        run.result = call(dir);
        // Detaches the callback before run is returned: it holds the address of run.diagnostics,
        // which may move or end with this function.
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr);
        run.files = filesIn(dir);
        testplatform::removeTree(dir);
        return run;
    }

    // Static because the suite's set-up and runOnFreshFiles have no test object; inline lets it be
    // defined right here.
    static inline std::string made_;
};

// The twin's outcome is the expected value throughout, so a fault shared by both sides is not seen
// here.
TEST_F(CFormTwins, EachCFormGivesWhatItsTwinGivesAndWritesTheSameFilesAndMessages) {
    for (const TwinCase& c : kCases) {
        // Adds the case's name to each failure in this round, as the assertions are the same for
        // all cases.
        SCOPED_TRACE(c.name);
        Run twin = runOnFreshFiles(c.twin);
        Run form = runOnFreshFiles(c.form);
        EXPECT_EQ(form.result.status, twin.result.status);
        EXPECT_EQ(form.result.items, twin.result.items);
        EXPECT_EQ(form.files, twin.files);
        // A form that fills a list is called twice, once to ask and once to fill, and each call
        // repeats the messages. A twin that wrote "ab" thus expects "abab"; with calls at 1 the
        // text must match once.
        std::string twice = twin.diagnostics + twin.diagnostics;
        EXPECT_EQ(form.diagnostics, form.result.calls == 2 ? twice : twin.diagnostics);
    }
}

TEST_F(CFormTwins, ArgumentsOutsideThePatternAreBadAndTouchNothing) {
    // Zeroed, so an empty Vid after a refused call shows that the first row was not written.
    SupportInfoStu rows[2]{};
    int32_t total = 5;
    // A real list, so the case with a count of -1 has nothing wrong but the count.
    const int32_t leds[] = {1};
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        // Tells whether the call was given total's address. If so, a refusal must still set it to
        // 0; if not, it must keep its value.
        bool setsTotal;
    };
    const Case cases[] = {
        {"no total", [&] { return velmor_GetSupportInfoList(rows, 2, nullptr); }, false},
        {"negative capacity", [&] { return velmor_GetSupportInfoList(rows, -1, &total); }, true},
        {"no array for a capacity", [&] { return velmor_GetSupportInfoList(nullptr, 2, &total); }, true},
        {"negative count", [&] { return velmor_SetSideColorInfoDataStu(kSideConfig, leds, -1); }, false},
        {"no list for a count", [&] { return velmor_SetSideColorInfoDataStu(kSideConfig, nullptr, 1); }, false},
        {"no block for the events", [&] { return velmor_OnboardEditMacroWriteDeal(nullptr, 1, nullptr, 0, &total); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since an earlier one may have left 0 and so hidden a total that
        // was never written.
        total = 5;
        EXPECT_EQ(c.call(), VELMOR_STATUS_BAD_ARGUMENT);
        EXPECT_EQ(total, c.setsTotal ? 0 : 5);
        EXPECT_EQ(rows[0].Vid[0], '\0');
    }
}

TEST_F(CFormTwins, ATooSmallArrayGetsTheFirstItemsAndTheTotal) {
    std::list<SupportInfoStu> all;
    CVelmorHid_GetSupportInfoList(all);
    // More than two rows must exist, or a capacity of 2 would not be too small.
    ASSERT_GT(all.size(), 2u);
    // One row more than the capacity announced below, so that writing past the limit lands in
    // memory the test can inspect.
    SupportInfoStu rows[3]{};
    int32_t total = 0;
    EXPECT_EQ(velmor_GetSupportInfoList(rows, 2, &total), VELMOR_STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(total, static_cast<int32_t>(all.size()));
    // Checks the second row, the last that fits, against the second in the twin's list: the rows
    // that fit are complete and in order.
    EXPECT_EQ(bytesOf(rows[1]), bytesOf(*std::next(all.begin())));
    EXPECT_EQ(rows[2].Vid[0], '\0');  // beyond the capacity
}

// A name longer than its field is cut before the character the field's end
// falls in: .NET's marshaller throws on a lone lead byte, losing the call.
TEST_F(CFormTwins, ANameCutToItsFieldEndsWithAWholeCharacter) {
    const std::string dir = testplatform::makeTempDirectory("velmor-utf8-cut");
    const std::string profiles = dir + "/profiles.xml";
    std::string name;
    for (int i = 0; i < 40; ++i) name += "\xC3\xA9";  // 80 bytes of two-byte characters
    CVelmorXML_CreateXMLFile(profiles.c_str());
    CVelmorXML_CreateProFileXmlParentNode(profiles.c_str(), "1", name.c_str(), 0);
    // A single record serves as an array of one, matching the one profile created above.
    VelmorIndexName entry{};
    int32_t total = 0;
    ASSERT_EQ(velmor_SelectProFileAllNodes(profiles.c_str(), &entry, 1, &total), VELMOR_STATUS_OK);
    // The field leaves 63 bytes beside the terminator. Each character takes 2, so 31 fill 62 bytes
    // and the 32nd would be split at byte 63; the cut therefore falls at 62.
    EXPECT_EQ(std::string(entry.name), name.substr(0, 62)) << "31 whole characters, not 31 and a half";
    testplatform::removeTree(dir);
}

TEST_F(CFormTwins, DiagnosticsGoToTheCallbackOrNowhereAndBackToStandardOutput) {
    std::string heard;
    ASSERT_EQ(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, gather, &heard), VELMOR_STATUS_OK);
    // Capturing starts before the first initialiser call, so a message that wrongly went to
    // standard output would be caught too.
    testing::internal::CaptureStdout();
    CVelmorXML_Init();
    ASSERT_EQ(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr), VELMOR_STATUS_OK);
    CVelmorXML_Init();
    // An unknown route is refused even with a good callback, and the callback must not be
    // installed by it. The next line tries the reverse, a good route without a callback.
    EXPECT_EQ(velmor_SetDiagnosticOutput(7, gather, &heard), VELMOR_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_CALLBACK, nullptr, &heard), VELMOR_STATUS_BAD_ARGUMENT);
    CVelmorXML_Init();  // still silent
    ASSERT_EQ(velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_STANDARD_OUTPUT, nullptr, nullptr), VELMOR_STATUS_OK);
    CVelmorXML_Init();
    const std::string kInitOver = "------------------ *** Init over *** ---------------------";
    // Of the four initialiser calls only the last may reach standard output, so the text must
    // appear once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kInitOver);
    // One copy only, from the first call: neither the silent route nor the refused ones led back
    // to the callback.
    EXPECT_EQ(heard, kInitOver);
}

}  // namespace
