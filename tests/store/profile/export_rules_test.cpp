// Rules every export of the profile store keeps: when the file is written,
// what goes to standard output, and how the caller's lists are filled.
#include <cstring>

#include "store/store_fixture.h"

namespace {

// Uses the plain fixture without a profile of its own, because the tests here need files of a
// different form and write them themselves.
class StoreRulesTest : public StoreTest {};

// A profile without sections, written in no standard print, so any rewrite
// shows.
constexpr char kBareProfile[] = "<Parameters><config index=\"1\" name=\"n\"/></Parameters>";
// The same document after one load and save by TinyXML: four spaces of indent, a space before "/>"
// and a line end after the last tag.
constexpr char kBareProfileRewritten[] = "<Parameters>\n    <config index=\"1\" name=\"n\" />\n</Parameters>\n";

// One row of the table below. The lambda fixes the remaining arguments of a function, so functions
// with very different parameter lists can be run through one loop with just a path and a profile
// key.
struct Call {
    // Shown in the trace when a row fails.
    const char* name;
    std::function<void(const char* path, const char* key)> run;
    bool writesWhenFound;  // also when the section or element looked for is missing
};

// Lists the calls together with whether each one saves the file when the profile exists but lacks
// the section. A new function that works on a section needs a row here, with the flag set to what
// it really does.
std::vector<Call> sectionCalls() {
    // Static because the lambda that passes its address runs after this function has returned, and
    // because a static can be used there without a capture.
    static KeyEventInfoStu binding{"4", "A", "0", "1", "1", "5"};
    return {
        {"AddProFileMacroWithKeyInfoItem",
         [](const char* p, const char* k) {
             CVelmorXML_AddProFileMacroWithKeyInfoItem(p, k, "4", "A", "0", "1", "1", "5");
         },
         true},
        {"AddProFileMacroWithKeyInfoItemStu",
         [](const char* p, const char* k) { CVelmorXML_AddProFileMacroWithKeyInfoItemStu(p, k, &binding); }, true},
        {"DeleteProFileMacroWithKeyInfoItem",
         [](const char* p, const char* k) { CVelmorXML_DeleteProFileMacroWithKeyInfoItem(p, k, "4"); }, true},
        {"AddProFileBindMacroItem",
         [](const char* p, const char* k) {
             // The list holds one blank event, so there is something to store if the section were
             // found.
             CVelmorXML_AddProFileBindMacroItem(p, k, {KeyOrMouseEventStu{}}, "0", "m");
         },
         true},
        {"DeleteProFileBindMacroNode",
         [](const char* p, const char* k) { CVelmorXML_DeleteProFileBindMacroNode(p, k, "0"); }, true},
        {"AddProFileFunctionInfo",
         [](const char* p, const char* k) { CVelmorXML_AddProFileFunctionInfo(p, k, "1", "1", "1", "1"); }, true},
        {"AddProFileLightInfoItem",
         [](const char* p, const char* k) {
             // The profile has no light section to add to, but the document is saved all the same,
             // so the row says true.
             CVelmorXML_AddProFileLightInfoItem(p, k, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
         },
         true},
        {"ModifyProFileLightInfoItem",
         [](const char* p, const char* k) {
             CVelmorXML_ModifyProFileLightInfoItem(p, k, 0, 3, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
         },
         true},
        {"ModifyProFileLightSynchronizeStatus",
         [](const char* p, const char* k) { CVelmorXML_ModifyProFileLightSynchronizeStatus(p, k, 1); }, true},
        {"ModifyProFileLightTypeRuningStatus",
         [](const char* p, const char* k) { CVelmorXML_ModifyProFileLightTypeRuningStatus(p, k, 1); }, true},
        {"ModifyProFileMouseLightUsingIndex",
         [](const char* p, const char* k) { CVelmorXML_ModifyProFileMouseLightUsingIndex(p, k, 1, 1); }, true},
        {"SetProFileIntoSleepTimeInfo",
         [](const char* p, const char* k) { CVelmorXML_SetProFileIntoSleepTimeInfo(p, k, 1, 2); }, true},
        {"AddProFileCustomLightNode",
         [](const char* p, const char* k) { CVelmorXML_AddProFileCustomLightNode(p, k, "0", "c", "UnUsing", -1); },
         false},
        {"AddProFileCustomLightDataInfo",
         [](const char* p, const char* k) {
             // Neither the section nor light "0" exists. Unlike the key binding calls above, the
             // custom light calls give up without saving.
             CVelmorXML_AddProFileCustomLightDataInfo(p, k, "0", CustomLightItemStu{});
         },
         false},
        {"ClearProFileCustomLightNode",
         [](const char* p, const char* k) { CVelmorXML_ClearProFileCustomLightNode(p, k, "0"); }, false},
        {"DeleteProFileCustomLightNode",
         [](const char* p, const char* k) { CVelmorXML_DeleteProFileCustomLightNode(p, k, "0"); }, false},
        {"ModifyProFileCustomLightNodeName",
         [](const char* p, const char* k) { CVelmorXML_ModifyProFileCustomLightNodeName(p, k, "0", "x"); }, false},
        {"ModifyProFileCustomLightNodeUsingStatus",
         [](const char* p, const char* k) {
             CVelmorXML_ModifyProFileCustomLightNodeUsingStatus(p, k, "0", "Using", 0);
         },
         false},
        {"ExpandLight_AddProfileDesktopAreaColorCollectDataInfo",
         [](const char* p, const char* k) {
             // False holds here because the whole expandLight section is missing. With the section
             // present and only its element missing, the file is rewritten, at least by the
             // sensing call, as expand_and_sleep_test.cpp checks.
             CVelmorXML_ExpandLight_AddProfileDesktopAreaColorCollectDataInfo(p, k, 1, 2, 3, 4);
         },
         false},
        {"ExpandLight_AddProfileHardwareSensingInfoDataInfo",
         [](const char* p, const char* k) {
             CVelmorXML_ExpandLight_AddProfileHardwareSensingInfoDataInfo(p, k, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                          1, 1, 1);
         },
         false},
        {"readers",
         [](const char* p, const char* k) {
             // The readers share one row since the same is expected of them: no write and no
             // output. If this row fails, the trace says only "readers", so the calls have to be
             // tried one by one to find the cause.
             KeyEventInfoStu item{};
             FunctionInfoStu features{};
             ColorInfoDataStu light{};
             DesktopAreaInfoStu area{};
             HardwareSensingInfoStu sensing{};
             SleepTimeInfoStu times{};
             std::list<std::string> codes;
             std::list<KeyOrMouseEventStu> events;
             std::list<CustomLightNodeStu> nodes;
             std::list<CustomLightItemStu> items;
             // Results are ignored from here on; what the readers return is checked in the tests
             // of the separate areas.
             CVelmorXML_SelectProFileKeyOperateInfo(p, k, "4", &item);
             CVelmorXML_ProFileKeyInfoSelectAll(p, k, codes);
             CVelmorXML_IsProFileCurrentKeyLinkCustomEvent(p, k, "4");
             CVelmorXML_GetProFileBindingEventKeysNum(p, k, "1");
             CVelmorXML_GetProFileValueNum(p, k, "", "1");
             CVelmorXML_ProFileMacroWithKeyInfoSelectAll(p, k, "0", "", events);
             CVelmorXML_GetProFileFunctionInfo(p, k, &features);
             CVelmorXML_IsProFileAlreadyHaveLightInfo(p, k, 0, 3);
             CVelmorXML_SelectProfileColorDataInfo(p, k, 0, 3, &light);
             CVelmorXML_SelectProFileLightSynchronizeStatus(p, k);
             CVelmorXML_SelectProFileLightTypeRuningStatus(p, k);
             CVelmorXML_SelectProFileMouseLightTypeUsingIndex(p, k, 0);
             CVelmorXML_IsExistenceSelectCustomLightNode(p, k, "0");
             CVelmorXML_FindCustomIndex(p, k);
             CVelmorXML_SelectProFileCustomLightAllNodes(p, k, nodes);
             CVelmorXML_ProFileCustomLightInfoSelectAll(p, k, "0", items);
             CVelmorXML_ProFileCustomLightInfoSelectAll_Using(p, k, "0", items);
             // This reader is meant for a file of lights, like lights.xml in the next test. Here
             // it gets the profile file, and all that matters is that it leaves the file alone and
             // prints nothing.
             CVelmorXML_XmlCustomLightInfoSelectAll(p, k, items);
             CVelmorXML_ExpandLight_DesktopAreaColorCollectAbout_IsExistenceNode(p, k);
             CVelmorXML_ExpandLight_HardwareSensingAbout_IsExistenceNode(p, k);
             CVelmorXML_ExpandLight_SelectProfileDesktopAreaColorCollectDataInfo(p, k, &area);
             CVelmorXML_ExpandLight_SelectProfileHardwareSensingInfoDataInfo(p, k, &sensing);
             CVelmorXML_GetProFileIntoSleepTimeInfo(p, k, &times);
         },
         false},
    };
}

// Found profile, missing section: some exports rewrite the file unchanged,
// others leave it alone. A profile that is not found is never written. None
// of these exports prints anything.
TEST_F(StoreRulesTest, SectionExportsWriteOnlyAsTheyShouldAndPrintNothing) {
    for (const Call& call : sectionCalls()) {
        SCOPED_TRACE(call.name);
        // "1" is the profile in the file and "9" does not exist.
        for (const char* key : {"1", "9"}) {
            // The file is put back before every run, since the run before may have rewritten it
            // and a second rewrite could not be seen.
            write(path(), kBareProfile);
            // Capturing starts after the setup and ends right after the call, so the text belongs
            // to the call alone. GoogleTest allows one capture of standard output at a time, so it
            // has to be ended before the next round.
            testing::internal::CaptureStdout();
            call.run(path(), key);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << key;
            // Both conditions are needed. AddProFileFunctionInfo rewrites the file for "1" but not
            // for "9", while AddProFileCustomLightNode leaves it alone for both.
            bool written = call.writesWhenFound && std::strcmp(key, "1") == 0;
            EXPECT_EQ(read(path()), written ? kBareProfileRewritten : kBareProfile) << key;
        }
    }
}

// Every list reader of a profile appends to what the caller's list holds,
// and adds nothing when the profile or its custom light is missing.
TEST_F(StoreRulesTest, CustomLightListsAreAppendedTo) {
    write(file("lights.xml"), "<CustomLights><light index=\"1\"><item keyCode=\"41\"/></light></CustomLights>");
    makeProfiles({"1"});
    // Index and slot are both 0, so the reader that goes by index and the one that goes by slot
    // find the same light with the same text "0".
    CVelmorXML_AddProFileCustomLightNode(path(), "1", "0", "a", "Using", 0);
    CustomLightItemStu item{};
    std::strcpy(item.keyCode, "41");
    // Has to follow the call that adds the light, because items for a missing light are dropped.
    CVelmorXML_AddProFileCustomLightDataInfo(path(), "1", "0", item);

    // Gives the three readers one form. They differ in the file they open and in whether they need
    // a light, and the lambdas hide that.
    struct Reader {
        const char* name;
        std::function<void(const char* key, std::list<CustomLightItemStu>& items)> run;
    };
    // Kept in a variable that outlives the loop, as the lambda below refers to it and takes its
    // c_str on each run.
    const std::string lights = file("lights.xml");
    for (const Reader& reader : {
             Reader{
                 "ProFileCustomLightInfoSelectAll",
                 [&](const char*k, auto&items) { CVelmorXML_ProFileCustomLightInfoSelectAll(path(), k, "0", items); }},
             Reader{"ProFileCustomLightInfoSelectAll_Using",
                    [&](const char*k, auto&items) {
                        CVelmorXML_ProFileCustomLightInfoSelectAll_Using(path(), k, "0", items);
                    }},
             Reader{
                 "XmlCustomLightInfoSelectAll",
                 [&](const char*k, auto&items) { CVelmorXML_XmlCustomLightInfoSelectAll(lights.c_str(), k, items); }},
         }) {
        SCOPED_TRACE(reader.name);
        // The blank entry is the caller's own. It must still be in front after the read, which
        // shows that the list was neither cleared nor filled from the front.
        std::list<CustomLightItemStu> items(1);
        reader.run("1", items);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_STREQ(items.front().keyCode, "");
        EXPECT_STREQ(items.back().keyCode, "41");
        // The same list is used again with a key that matches nothing, so the size must stay at 2.
        reader.run("9", items);
        EXPECT_EQ(items.size(), 2u);
    }

    std::list<CustomLightNodeStu> nodes(1);
    CVelmorXML_SelectProFileCustomLightAllNodes(path(), "1", nodes);
    // The size checked below is 1 blank entry + 1 light from profile "1" + 0 from the missing
    // profile "9" = 2.
    CVelmorXML_SelectProFileCustomLightAllNodes(path(), "9", nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes.back().name, "a");
}

}  // namespace
