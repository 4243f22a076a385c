// The profile file and whole profiles: create, list, read, rename, test,
// delete, and copy between files.
#include <optional>
#include <string>

#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/document.h"
#include "store/profile/profile_records.h"
#include "store/profile/profile_template.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "store/record_list.h"
#include "velmorSdk.h"

namespace velmor::store::profile {
namespace {

// Sits on the root element and not on a profile.
constexpr char kProfileIndex[] = "profileIndex";

// The root element made here is what the other functions depend on: without one, they write
// nothing and find no profile.
void createFile(const char* path) {
    Document document(path, Document::NewFile{});
    appendElement(document.tree(), "Parameters", {{kProfileIndex, 1}});
    document.save();
}

// A file without a root and a root without the attribute both give 1, the same value that
// createFile writes, so the result does not tell these cases apart.
int32_t fileProfileIndex(const char* path) {
    Document document(path);
    const char* value = document.root() == nullptr ? nullptr : document.root()->Attribute(kProfileIndex);
    return value == nullptr ? 1 : parseInt(value);
}

void setFileProfileIndex(const char* path, int32_t profileIndex) {
    Document document(path);
    if (document.root() == nullptr) return;
    document.root()->SetAttribute(kProfileIndex, profileIndex);
    document.save();
}

// The index is taken as given, without a search for an existing one. If two profiles share an
// index text, listProfiles shows just the first.
void appendProfile(const char* path, const char* index, const char* name, int32_t templateKind) {
    Document document(path);
    if (document.root() == nullptr) return;
    // The template goes in first because it already carries empty index and name attributes; the
    // next line then fills them in. Any templateKind other than 1 leaves the optional attributes
    // out.
    TiXmlElement& config = appendTemplate(*document.root(), profileTemplate(), templateKind == 1);
    setAttributes(config, {{"index", index}, {"name", name}});
    document.save();
}

// Replaces the caller's list as a whole, but leaves it as it was when the file has no root.
void listProfiles(const char* path, IndexNameList& profiles) {
    Document document(path);
    if (document.root() != nullptr) profiles = indexNameList(*document.root());
}

// These three print an end of line for every profile they visit.
bool readProfile(const char* path, const char* key, ProfileNodeInfoStu& info) {
    return readRecord(
        path, byKey(key), false,
        [&](TiXmlElement& profile) {
            readFields(profile, profileFields(info));
            return true;
        },
        Trace::EmptyLine);
}

// Also empties proFileAppName and proFileAppIco, so a rename drops the profile's link to them. A
// missing profile leaves the file unwritten.
void renameProfile(const char* path, const char* key, const char* name) {
    changeRecord(
        path, byKey(key), Missing::LeaveFile,
        [&](TiXmlElement& profile) {
            setAttributes(profile, {{"name", name}, {"proFileAppName", ""}, {"proFileAppIco", ""}});
        },
        Trace::EmptyLine);
}

bool hasProfile(const char* path, const char* key) {
    return readRecord(
        path, byKey(key), false, [](TiXmlElement&) { return true; }, Trace::EmptyLine);
}

void removeProfile(const char* path, const char* key) {
    // RemoveChild also deletes the element, so the profile reference is dead afterwards. The
    // lambda returns nothing, which counts as changed and leads straight to the save. With
    // RewriteFile the file is saved even when no profile matched.
    changeRecord(path, byKey(key), Missing::RewriteFile,
                 [](TiXmlElement& profile) { profile.Parent()->RemoveChild(&profile); });
}

// Appends a copy of the source's profile to the destination's root, under the
// index that newIndex gives (none: the index stays).
template <class NewIndex>
bool copyProfile(const char* sourcePath, const char* destinationPath, const char* key, NewIndex newIndex) {
    Document source(sourcePath);
    TiXmlElement* profile = findChild(source.root(), byKey(key), Trace::Attributes);
    if (profile == nullptr) return done(report(Result::NoRecord));
    Document destination(destinationPath);
    if (destination.root() == nullptr) return false;
    if (std::optional<std::string> index = newIndex(*destination.root())) {
        profile->SetAttribute("index", index->c_str());
    }
    destination.root()->InsertEndChild(*profile);
    return done(destination.save());
}

// The wide parameter keeps the addition from overflowing: 2147483647 gives "2147483648".
std::string successor(long long number) { return std::to_string(number + 1); }

bool exportProfile(const char* sourcePath, const char* destinationPath, const char* key, bool renumber) {
    return copyProfile(sourcePath, destinationPath, key, [&](const TiXmlElement&) -> std::optional<std::string> {
        if (!renumber) return std::nullopt;
        // The number comes from key and not from the destination's profiles: key "3" is stored as
        // "4", even if the destination already has a "4".
        return successor(parseInt(key));
    });
}

// The copy follows the destination's numerically largest index, or gets 0.
bool importProfile(const char* destinationPath, const char* sourcePath, const char* key) {
    return copyProfile(sourcePath, destinationPath, key, [](const TiXmlElement& root) {
        IndexNameList profiles = indexNameList(root);
        // The list is sorted ascending by number, so its last entry is the largest. Indexes 0, 1
        // and 4 give 4, and the copy becomes "5"; an empty list gives -1, and the copy becomes
        // "0".
        int32_t largest = profiles.empty() ? -1 : parseInt(profiles.back().first.c_str());
        // Negative indexes are raised to -1, so the copy's index is never below 0.
        return std::optional<std::string>(successor(largest < 0 ? -1 : largest));
    });
}

}  // namespace
}  // namespace velmor::store::profile

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace profile = velmor::store::profile;

extern "C" {

VELMOR_API void CVelmorXML_CreateXMLFile(const char* path) {
    exportCall(storeEnabled, [&] { profile::createFile(path); });
}

VELMOR_API int32_t CVelmorXML_GetCreateXMLFileProfileIndex(const char* path) {
    return exportCall(storeEnabled, -1, [&] { return profile::fileProfileIndex(path); });
}

VELMOR_API void CVelmorXML_ModifyXMLFileProfileIndex(const char* path, int32_t profileIndex) {
    exportCall(storeEnabled, [&] { profile::setFileProfileIndex(path, profileIndex); });
}

VELMOR_API void CVelmorXML_CreateProFileXmlParentNode(const char* path, const char* index, const char* name,
                                                      int32_t templateKind) {
    exportCall(storeEnabled, [&] { profile::appendProfile(path, index, name, templateKind); });
}

VELMOR_API void CVelmorXML_SelectProFileAllNodes(const char* path,
                                                 std::vector<std::pair<std::string, std::string>>& profiles) {
    exportCall(storeEnabled, [&] { profile::listProfiles(path, profiles); });
}

VELMOR_API bool CVelmorXML_SelectProfileNodeInfo(const char* path, const char* key, ProfileNodeInfoStu* info) {
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(info != nullptr) && profile::readProfile(path, key, *info); });
}

VELMOR_API void CVelmorXML_ModifyProfileNodeInfo(const char* path, const char* key, const char* name) {
    exportCall(storeEnabled, [&] { profile::renameProfile(path, key, name); });
}

VELMOR_API bool CVelmorXML_IsExistenceSelectProfileNode(const char* path, const char* key) {
    return exportCall(storeEnabled, false, [&] { return profile::hasProfile(path, key); });
}

VELMOR_API void CVelmorXML_DeleteProFileSelectedNode(const char* path, const char* key) {
    exportCall(storeEnabled, [&] { profile::removeProfile(path, key); });
}

VELMOR_API bool CVelmorXML_ProFileExport(const char* sourcePath, const char* destinationPath, const char* key,
                                         bool renumber) {
    return exportCall(storeEnabled, false,
                      [&] { return profile::exportProfile(sourcePath, destinationPath, key, renumber); });
}

VELMOR_API bool CVelmorXML_ProFileImport(const char* destinationPath, const char* sourcePath, const char* key) {
    return exportCall(storeEnabled, false, [&] { return profile::importProfile(destinationPath, sourcePath, key); });
}

}  // extern "C"
