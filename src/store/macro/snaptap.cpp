// SnapTap pairs: `SnapTap` elements directly under the root of the SnapTap
// file, found by the number in `bindingIndex`.
#include <array>
#include <list>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/record_call.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

// Stores key pairs as XML elements and gives outside callers one C export for each operation on
// them. An export hands its work to `exportCall` together with `storeEnabled`, and the work is a
// single helper from the unnamed namespace. Changing, deleting and checking look a pair up by its
// number first, while creating appends and listing walks the whole root. `pairFields` is the one
// table tying struct members to attribute names, and both writing and listing go through it.
constexpr char kSnapTap[] = "SnapTap";

// An entry added here is both written by create and modify and read back by `listPairs`. The array
// size is part of the type, so a ninth field does not compile until the 8 is raised too.
std::array<Field, 8> pairFields(SnapTapStu& pair) {
    return {{numberField("bindingIndex", pair.bindingIndex), textField("indexName", pair.indexName),
             numberField("functionStatus", pair.functionStatus), numberField("type", pair.type),
             numberField("key1Code", pair.key1Code), textField("key1Name", pair.key1Name),
             numberField("key2Code", pair.key2Code), textField("key2Name", pair.key2Name)}};
}

Match byBindingIndex(int32_t bindingIndex) { return Match::number("bindingIndex", bindingIndex); }

bool createPair(const char* path, SnapTapStu pair) {
    return done(appendRecord(path, kSnapTap, attributesOf(pairFields(pair))));
}

// Prints an end of line for every pair it visits.
bool modifyPair(const char* path, SnapTapStu pair) {
    // The pair's own `bindingIndex` is the search key and also one of the values written: a pair
    // passed with 3 finds number 3 and writes 3 back. A pair therefore can't be renumbered through
    // this call, and the caller has to fill in the whole struct.
    return done(changeRecord(
        path, byBindingIndex(pair.bindingIndex), Missing::RewriteFile,
        [&](TiXmlElement& found) { setAttributes(found, attributesOf(pairFields(pair))); }, Trace::EmptyLine));
}

bool deletePair(const char* path, int32_t bindingIndex) {
    // TinyXML's `RemoveChild` deletes the node as well as unlinking it, so `found` must not be
    // used after this call.
    return done(changeRecord(path, byBindingIndex(bindingIndex), Missing::RewriteFile,
                             [](TiXmlElement& found) { found.Parent()->RemoveChild(&found); }));
}

bool hasPair(const char* path, int32_t bindingIndex) {
    return readRecord(
        path, byBindingIndex(bindingIndex), false, [](TiXmlElement&) { return true; }, Trace::EmptyLine);
}

// Every element under the root is a pair; an end of line is printed for each.
bool listPairs(const char* path, std::list<SnapTapStu>& pairs) {
    Document document(path);
    // No root means failure, but a root without pairs still returns true. The caller's list is not
    // cleared here.
    if (document.root() == nullptr) return false;
    appendRecords<SnapTapStu>(document.root(), pairFields, pairs, Trace::EmptyLine);
    return true;
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API bool CVelmorXML_SnapTap_CreateNode(const char* path, SnapTapStu pair) {
    return exportCall(storeEnabled, false, [&] { return macro::createPair(path, pair); });
}

VELMOR_API bool CVelmorXML_SnapTap_ModifyNode(const char* path, SnapTapStu pair) {
    return exportCall(storeEnabled, false, [&] { return macro::modifyPair(path, pair); });
}

VELMOR_API bool CVelmorXML_SnapTap_DeleteNode(const char* path, int32_t bindingIndex) {
    return exportCall(storeEnabled, false, [&] { return macro::deletePair(path, bindingIndex); });
}

VELMOR_API bool CVelmorXML_SnapTap_IsExistenceNode(const char* path, int32_t bindingIndex) {
    return exportCall(storeEnabled, false, [&] { return macro::hasPair(path, bindingIndex); });
}

VELMOR_API bool CVelmorXML_SnapTap_SelectAllNodes(const char* path, std::list<SnapTapStu>* pairs) {
    // The null test has to stay left of `&&`, because the right side dereferences `pairs`.
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(pairs != nullptr) && macro::listPairs(path, *pairs); });
}

}  // extern "C"
