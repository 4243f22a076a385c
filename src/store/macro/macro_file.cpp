// The macro file's macros: create, list, read, rename, test and delete.
#include "frame/diagnostics.h"
#include "frame/fixed_text.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/document.h"
#include "store/record_call.h"
#include "store/record_list.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

bool removeMacro(const char* path, const char* key) {
    return done(changeRecord(path, byKey(key), Missing::RewriteFile,
                             [](TiXmlElement& macro) { macro.Parent()->RemoveChild(&macro); }));
}

bool renameMacro(const char* path, const char* key, const char* name) {
    return done(changeRecord(
        path, byKey(key), Missing::RewriteFile,
        [&](TiXmlElement& macro) {
            setAttributes(macro, {{"name", name}});
        },
        Trace::EmptyLine));
}

// Without a root the caller's list stays as it was; otherwise its former contents are replaced,
// not extended.
void listMacros(const char* path, IndexNameList& macros) {
    Document document(path);
    if (document.root() == nullptr) return;
    frame::diagnostic(frame::message::kMacroListHeading);
    for (TiXmlElement* macro : children(document.root())) traceAttributes(*macro);
    // The list is built in full before the swap, so the caller never holds a half-filled one; the
    // old entries are freed with the local.
    IndexNameList list = indexNameList(*document.root());
    macros.swap(list);
}

// The number of the value that matched the key, and the text of the
// attribute after it (none: the empty text).
bool readMacroNode(const char* path, const char* key, MacroNodeStu& node) {
    return readRecord(
        path, byKey(key), false,
        [&](TiXmlElement& macro) {
            // The lookup hands over only the element, so the same match runs again to learn which
            // attribute carried the key. It can't be null here, because this element was found by
            // that very match.
            const TiXmlAttribute* matched = byKey(key).in(macro);
            const TiXmlAttribute* following = matched->Next();
            // With index="3" name="Combo", key "3" gives index 3 and name "Combo". Key "Combo"
            // matches the last attribute, so the number is parsed from "Combo" and the name is
            // empty. Callers who want both fields pass the index.
            node.index = parseInt(matched->Value());
            frame::copyText(node.name, following == nullptr ? "" : following->Value());
            return true;
        },
        Trace::EmptyLine);
}

bool hasMacro(const char* path, const char* key) {
    return readRecord(
        path, byKey(key), false, [](TiXmlElement&) { return true; }, Trace::EmptyLine);
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API void CVelmorXML_CreateMacroXmlParentNode(const char* path, const char* index, const char* name) {
    exportCall(storeEnabled, [&] { velmor::store::appendRecord(path, "macro", {{"index", index}, {"name", name}}); });
}

VELMOR_API bool CVelmorXML_DeleteMacroNode(const char* path, const char* key) {
    return exportCall(storeEnabled, false, [&] { return macro::removeMacro(path, key); });
}

VELMOR_API bool CVelmorXML_ModifyMacroNodeName(const char* path, const char* key, const char* name) {
    return exportCall(storeEnabled, false, [&] { return macro::renameMacro(path, key, name); });
}

VELMOR_API void CVelmorXML_SelectMacroAllNodes(const char* path,
                                               std::vector<std::pair<std::string, std::string>>* macros) {
    exportCall(storeEnabled, [&] {
        if (validArguments(macros != nullptr)) macro::listMacros(path, *macros);
    });
}

VELMOR_API bool CVelmorXML_SelectMacroNodeStuDataInfo(const char* path, const char* key, MacroNodeStu* node) {
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(node != nullptr) && macro::readMacroNode(path, key, *node); });
}

VELMOR_API bool CVelmorXML_IsExistenceSelectMacroNode(const char* path, const char* key) {
    return exportCall(storeEnabled, false, [&] { return macro::hasMacro(path, key); });
}

// The same entry under the second name the application knows it by.
VELMOR_API bool CVelmorXML_IsExistenceSelectMacroNodeLikeName(const char* path, const char* key)
    __attribute__((alias("CVelmorXML_IsExistenceSelectMacroNode")));

}  // extern "C"
