// Analog trigger settings: named sets (`TriggerDataInfo`) of per-key press,
// release and quick-trigger values.
//
// Each export finds its set by its own rule, kept apart on purpose: adding,
// deleting and cleaning compare the `index` text byte for byte, changing a
// key compares `index` numerically, and listing takes any attribute's value,
// so "01" and "1" name the same set for one export and different sets for
// another.
#include <array>
#include <list>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

// Keeps per-key trigger values in an XML file, where each key is an `item` element inside a named
// set. The helpers let `changeRecord` or `readRecord` find the set and then work on the element
// handed to their lambda. Adding keys needs a set that exists, so the export that creates the
// parent node comes first for a new set. This table of fields serves adding, changing and listing
// alike, which keeps the attribute names the same for writing and reading.
std::array<Field, 8> triggerFields(TriggerDataInfoStu& key) {
    return {{numberField("keyCodeNum", key.keyCodeNum), numberField("indexX", key.indexX),
             numberField("indexY", key.indexY), numberField("type", key.type),
             numberField("strengthPressNum", key.strengthPressNum),
             numberField("strengthReleaseNum", key.strengthReleaseNum),
             numberField("quickTriggerPressNum", key.quickTriggerPressNum),
             numberField("quickTriggerReleaseNum", key.quickTriggerReleaseNum)}};
}

bool addKeys(const char* path, std::list<TriggerDataInfoStu>& keys, const char* index) {
    return done(changeRecord(path, byIndex(index), Missing::RewriteFile, [&](TiXmlElement& set) {
        // No search for an item with the same `keyCodeNum` comes first, so adding key 30 to a set
        // that holds key 30 leaves two items for it. An empty list adds nothing.
        for (TriggerDataInfoStu& key : keys) appendElement(set, "item", attributesOf(triggerFields(key)));
    }));
}

// Prints an end of line for every set and every key it visits.
bool modifyKey(const char* path, const char* index, TriggerDataInfoStu key) {
    // Two lookups are nested here: the outer one finds the set, the lambda then finds the key
    // inside it. An `index` of "01" is parsed to 1 before the set is searched.
    return done(changeRecord(
        path, byIndexNumber(parseInt(index)), Missing::RewriteFile,
        [&](TiXmlElement& set) {
            // `keyCodeNum` selects the item and is written back with the other values, so this
            // call can't move an item to another key.
            TiXmlElement* item = findChild(items(&set), Match::number("keyCodeNum", key.keyCodeNum), Trace::EmptyLine);
            if (item != nullptr) setAttributes(*item, attributesOf(triggerFields(key)));
            // Finding the set is not enough to count as a change. This passes on whether the key
            // was found, so a set without that key ends as not found.
            return changedOrNotFound(item != nullptr);
        },
        Trace::EmptyLine));
}

bool deleteSet(const char* path, const char* index) {
    // Removing the set deletes its items with it, since a TinyXML node owns its children. The
    // reference `set` is dead after the call.
    return done(changeRecord(path, byIndex(index), Missing::RewriteFile,
                             [](TiXmlElement& set) { set.Parent()->RemoveChild(&set); }));
}

bool cleanSet(const char* path, const char* index) {
    // TinyXML's `Clear` deletes the children and leaves the attributes, so the emptied set keeps
    // its `index` and `name`. It can still be found afterwards, and cleaning followed by `addKeys`
    // replaces all keys of a set.
    return done(changeRecord(path, byIndex(index), Missing::RewriteFile, [](TiXmlElement& set) { set.Clear(); }));
}

bool listKeys(const char* path, const char* key, std::list<TriggerDataInfoStu>& keys) {
    return readRecord(
        path, byKey(key), false,
        [&](TiXmlElement& set) {
            // A set that is found but has no items still gives true. Entries already in the
            // caller's list are not cleared here.
            appendRecords<TriggerDataInfoStu>(items(&set), triggerFields, keys);
            return true;
        },
        Trace::Attributes);
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API void CVelmorXML_AxisTriggerData_CreateXmlParentNode(const char* path, const char* index, const char* name) {
    exportCall(storeEnabled, [&] {
        // The result of the append is dropped because the export returns nothing. The new element
        // carries these two attributes and no keys.
        velmor::store::appendRecord(path, "TriggerDataInfo", {{"index", index}, {"name", name}});
    });
}

VELMOR_API bool CVelmorXML_AxisTriggerData_AddDataInfoItem(const char* path, std::list<TriggerDataInfoStu> items,
                                                           const char* index) {
    // The list arrives by value, so `addKeys` can take it by non-const reference, as
    // `triggerFields` requires, without touching the caller's list.
    return exportCall(storeEnabled, false, [&] { return macro::addKeys(path, items, index); });
}

VELMOR_API bool CVelmorXML_AxisTriggerData_ModifyNode(const char* path, const char* index, int32_t keyCodeNum,
                                                      int32_t indexX, int32_t indexY, int32_t type,
                                                      int32_t strengthPressNum, int32_t strengthReleaseNum,
                                                      int32_t quickTriggerPressNum, int32_t quickTriggerReleaseNum) {
    return exportCall(storeEnabled, false, [&] {
        // The values are matched to the struct by position. All of them are `int32_t`, so two
        // swapped ones would still compile and end up under the wrong attribute.
        return macro::modifyKey(path, index,
                                TriggerDataInfoStu{keyCodeNum, indexX, indexY, type, strengthPressNum,
                                                   strengthReleaseNum, quickTriggerPressNum, quickTriggerReleaseNum});
    });
}

VELMOR_API bool CVelmorXML_AxisTriggerData_DeleteNode(const char* path, const char* index) {
    return exportCall(storeEnabled, false, [&] { return macro::deleteSet(path, index); });
}

VELMOR_API bool CVelmorXML_AxisTriggerData_CleanNode(const char* path, const char* index) {
    return exportCall(storeEnabled, false, [&] { return macro::cleanSet(path, index); });
}

VELMOR_API bool CVelmorXML_AxisTriggerData_SelectAllKeysDataInfo(const char* path, const char* index,
                                                                 std::list<TriggerDataInfoStu>* items) {
    // The null test must come before `*items`. The `index` argument becomes the `key` of
    // `listKeys`, so a set whose `name` is "1" can answer a request for "1" too.
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(items != nullptr) && macro::listKeys(path, index, *items); });
}

}  // extern "C"
