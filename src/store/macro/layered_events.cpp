// Layered event lists: `event` (128-bit) and `layer` parents under the root,
// each holding `item` elements that tie a key code and an event type to a
// function number (`fnIndex`) and carry a numeric mark.
//
// Adding and inserting find the parent by its `index` number; the position,
// mark and delete exports always work on the root's first child element,
// whatever its name.
#include <algorithm>
#include <array>
#include <list>
#include <optional>
#include <string>

#include "frame/diagnostics.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

std::array<Field, 4> itemFields(PosEventItemStu& item) {
    return {{numberField("mark", item.mark), numberField("fnIndex", item.fnIndex), numberField("type", item.type),
             numberField("keyCode", item.keyCode)}};
}

TiXmlElement* firstParent(const TiXmlElement* root) {
    return root == nullptr ? nullptr : const_cast<TiXmlElement*>(root)->FirstChildElement();
}

// An item belongs to a function only through an `fnIndex` attribute of its
// own, so an item without one (or without attributes) belongs to none.
bool ofFunction(const TiXmlElement& item, int32_t fnIndex) {
    return Match::number("fnIndex", fnIndex).in(item) != nullptr;
}

PosEventItemStu readItem(const TiXmlElement& element) {
    PosEventItemStu item{};
    readFields(element, itemFields(item));
    return item;
}

void addItem(const char* path, int32_t parentIndex, PosEventItemStu item) {
    appendRecord(path, byIndexNumber(parentIndex), Missing::RewriteFile, "item", attributesOf(itemFields(item)));
}

// The parent's items as stored; their positions stay 0.
bool listParentItems(const char* path, int32_t parentIndex, std::list<PosEventItemStu>& items) {
    return readRecord(path, byIndexNumber(parentIndex), false, [&](TiXmlElement& parent) {
        appendRecords<PosEventItemStu>(store::items(&parent), itemFields, items);
        return true;
    });
}

// Every item takes one slot, an item of type 2 two; an item's position is the
// last slot it takes, counting the items of every function.
bool listFunctionItems(const char* path, int32_t fnIndex, std::list<PosEventItemStu>& items) {
    Document document(path);
    TiXmlElement* parent = firstParent(document.root());
    if (parent == nullptr) return done(report(Result::NoRecord));
    int32_t slot = -1;
    std::list<PosEventItemStu> found;
    for (TiXmlElement* element : store::items(parent)) {
        PosEventItemStu item = readItem(*element);
        slot += item.type == 2 ? 2 : 1;
        if (!ofFunction(*element, fnIndex)) continue;
        item.position = slot;
        found.push_back(item);
    }
    items.splice(items.end(), found);
    return true;
}

enum MarkMode : int32_t { kEveryItem = 0, kOneFunction = 1 };

// The highest mark of the items the mode selects, 0 when it selects none; -1
// without a first parent.
int32_t lastMark(const char* path, int32_t fnIndex, int32_t mode) {
    Document document(path);
    TiXmlElement* parent = firstParent(document.root());
    if (parent == nullptr) {
        report(Result::NoRecord);
        return -1;
    }
    std::optional<int32_t> highest;
    for (TiXmlElement* element : items(parent)) {
        bool selected = mode == kEveryItem || (mode == kOneFunction && ofFunction(*element, fnIndex));
        if (!selected) continue;
        int32_t mark = readItem(*element).mark;
        highest = highest ? std::max(*highest, mark) : mark;
    }
    return highest.value_or(0);
}

bool deleteMark(const char* path, int32_t mark) {
    const auto findParent = [](TiXmlElement& root) { return firstParent(&root); };
    return done(changeRecord(path, findParent, Missing::LeaveFile, [&](TiXmlElement& parent) {
        Match carries = Match::number("mark", mark);
        for (TiXmlElement* item : items(&parent)) {
            if (carries.in(*item) == nullptr) continue;
            parent.RemoveChild(item);
            frame::diagnostic(frame::message::kItemDeleted, std::to_string(mark).c_str());
        }
        frame::diagnostic(frame::message::kDeleteItemNotFound);
    }));
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API void CVelmorXML_POS_CreateXmlParentNode_128Bit(const char* path, const char* index, const char* name) {
    exportCall(storeEnabled, [&] { velmor::store::appendRecord(path, "event", {{"index", index}, {"name", name}}); });
}

VELMOR_API void CVelmorXML_POS_CreateXmlParentNode_Layer(const char* path, const char* index, const char* name) {
    exportCall(storeEnabled, [&] { velmor::store::appendRecord(path, "layer", {{"index", index}, {"name", name}}); });
}

VELMOR_API void CVelmorXML_POS_AddEventItem_128Bit_AddItem(const char* path, int32_t parentIndex, int32_t mark,
                                                           int32_t fnIndex, int32_t type, int32_t keyCode) {
    exportCall(storeEnabled, [&] {
        macro::addItem(path, parentIndex, PosEventItemStu{mark, fnIndex, type, keyCode, 0});
    });
}

VELMOR_API bool CVelmorXML_POS_InsertSelectAllEvents_128Bit(const char* path, int32_t parentIndex,
                                                            std::list<PosEventItemStu>* items) {
    return exportCall(storeEnabled, false, [&] {
        return validArguments(items != nullptr) && macro::listParentItems(path, parentIndex, *items);
    });
}

VELMOR_API bool CVelmorXML_POS_SelectAllEvents_128Bit(const char* path, int32_t fnIndex,
                                                      std::list<PosEventItemStu>* items) {
    return exportCall(storeEnabled, false, [&] {
        return validArguments(items != nullptr) && macro::listFunctionItems(path, fnIndex, *items);
    });
}

VELMOR_API int32_t CVelmorXML_POS_QueryLastMarkNum_128Bit(const char* path, int32_t fnIndex, int32_t mode) {
    return exportCall(storeEnabled, -1, [&] { return macro::lastMark(path, fnIndex, mode); });
}

VELMOR_API bool CVelmorXML_DeleteEventItem_128Bit_DelItem(const char* path, int32_t mark) {
    return exportCall(storeEnabled, false, [&] { return macro::deleteMark(path, mark); });
}

}  // extern "C"
