// Creating the advanced-key file (also the start of a SnapTap file) and its
// sections.
#include "store/macro/advanced_key_file.h"

#include "frame/frame.h"
#include "frame/status.h"
#include "store/document.h"
#include "store/element_template.h"
#include "store/record_call.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

constexpr char kDksSection[] = "SeniorKeyDKS";
constexpr char kModTapSection[] = "SeniorKeyMT";
constexpr char kToggleSection[] = "SeniorKeyTGL";

// A new file: the declaration and an empty root.
const ElementTemplate& fileTemplate() {
    static const ElementTemplate root{"Parameters", {}, {}};
    return root;
}

// What CVelmorXML_SeniorKey_CreateProFileXmlParentNode appends to the root.
const std::vector<ElementTemplate>& sectionTemplates() {
    static const std::vector<ElementTemplate> sections{
        {"configDKS", {{"name", kDksSection}, {"keyType", "1"}}, {}},
        {"configMT", {{"name", kModTapSection}, {"keyType", "2"}}, {}},
        {"configTGL", {{"name", kToggleSection}, {"keyType", "3"}}, {}},
        {kStrokeNum, {}, {{kDksValue, {{"Value1", "15"}, {"Value2", "36"}, {"Value3", "36"}, {"Value4", "15"}}, {}}}},
    };
    return sections;
}

void createFile(const char* path) {
    Document document(path, Document::NewFile{});
    appendTemplate(document.tree(), fileTemplate(), false);
    document.save();
}

void appendSections(const char* path) {
    changeRecord(path, wholeFile, Missing::LeaveFile, [](TiXmlElement& root) {
        for (const ElementTemplate& section : sectionTemplates()) appendTemplate(root, section, false);
    });
}

}  // namespace

const char* sectionOfKind(int32_t kind) {
    switch (kind) {
        case kDynamicKeystroke:
            return kDksSection;
        case kModTap:
            return kModTapSection;
        case kToggle:
            return kToggleSection;
        default:
            return nullptr;
    }
}

}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API void CVelmorXML_SeniorKey_CreateXMLFile(const char* path) {
    exportCall(storeEnabled, [&] { macro::createFile(path); });
}

// A SnapTap file starts exactly as an advanced-key file: one entry, two names.
VELMOR_API void CVelmorXML_SnapTap_CreateXMLFile(const char* path)
    __attribute__((alias("CVelmorXML_SeniorKey_CreateXMLFile")));

VELMOR_API void CVelmorXML_SeniorKey_CreateProFileXmlParentNode(const char* path) {
    exportCall(storeEnabled, [&] { macro::appendSections(path); });
}

}  // extern "C"
