// Advanced keys (dynamic keystroke, mod-tap, toggle) in the sections of the
// advanced-key file, and the file-wide DKS stroke values.
#include <array>
#include <list>
#include <vector>

#include "frame/diagnostics.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/macro/advanced_key_file.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

// The attributes an item of this kind carries, in the order it carries them;
// the record's other fields belong to other kinds.
std::vector<Field> keyFields(SeniorKeyInfoStu& key, int32_t kind) {
    // The fields point into key, so key must outlive the returned list. Their order is the order
    // in which attributesOf writes them, and these two lead for every kind.
    std::vector<Field> fields{numberField("index", key.index), textField("name", key.name)};
    switch (kind) {
        case kDynamicKeystroke:
            // Four groups of a key code and its four numbers, then four values: 24 fields, 26 with
            // the shared two.
            fields.insert(fields.end(), {textField("keyCode1", key.keyCode1), numberField("K1A", key.K1A),
                                         numberField("K2A", key.K2A),         numberField("K3A", key.K3A),
                                         numberField("K4A", key.K4A),         textField("keyCode2", key.keyCode2),
                                         numberField("K1B", key.K1B),         numberField("K2B", key.K2B),
                                         numberField("K3B", key.K3B),         numberField("K4B", key.K4B),
                                         textField("keyCode3", key.keyCode3), numberField("K1C", key.K1C),
                                         numberField("K2C", key.K2C),         numberField("K3C", key.K3C),
                                         numberField("K4C", key.K4C),         textField("keyCode4", key.keyCode4),
                                         numberField("K1D", key.K1D),         numberField("K2D", key.K2D),
                                         numberField("K3D", key.K3D),         numberField("K4D", key.K4D),
                                         numberField("Value1", key.Value1),   numberField("Value2", key.Value2),
                                         numberField("Value3", key.Value3),   numberField("Value4", key.Value4)});
            break;
        case kModTap:
            fields.insert(fields.end(), {textField("keyCode1", key.keyCode1), textField("keyCode2", key.keyCode2),
                                         numberField("ValueTime", key.ValueTime)});
            break;
        case kToggle:
            fields.insert(fields.end(), {textField("keyCode1", key.keyCode1), numberField("status", key.status)});
            break;
    }
    return fields;
}

std::array<Field, 4> strokeFields(DKSStrokeStu& stroke) {
    return {{numberField("Value1", stroke.Value1), numberField("Value2", stroke.Value2),
             numberField("Value3", stroke.Value3), numberField("Value4", stroke.Value4)}};
}

// A section is found by any attribute holding its kind's value.
Match sectionMatch(int32_t kind) { return Match::anyValue(sectionOfKind(kind)); }

TiXmlElement* findKey(const TiXmlElement& section, int32_t index) {
    return findChild(items(&section), byIndexNumber(index));
}

// Numbers that are no kind leave the file unread (a bad argument). Adding and changing write
// back a file without the kind's section unchanged.
bool addKey(const char* path, int32_t kind, SeniorKeyInfoStu key) {
    return frame::validArguments(sectionOfKind(kind) != nullptr) &&
           done(appendRecord(path, sectionMatch(kind), Missing::RewriteFile, "item",
                             attributesOf(keyFields(key, kind))));
}

bool modifyKey(const char* path, int32_t kind, SeniorKeyInfoStu key) {
    return frame::validArguments(sectionOfKind(kind) != nullptr) &&
           done(changeRecord(path, sectionMatch(kind), Missing::RewriteFile, [&](TiXmlElement& section) {
               TiXmlElement* item = findKey(section, key.index);
               if (item != nullptr) setAttributes(*item, attributesOf(keyFields(key, kind)));
               return changedOrNotFound(item != nullptr);
           }));
}

// Unlike adding and changing, a missing section leaves the file unwritten.
bool deleteKey(const char* path, int32_t kind, int32_t index) {
    return frame::validArguments(sectionOfKind(kind) != nullptr) &&
           done(changeRecord(path, sectionMatch(kind), Missing::LeaveFile, [&](TiXmlElement& section) {
               TiXmlElement* item = findKey(section, index);
               if (item == nullptr) {
                   frame::diagnostic(frame::message::kDeleteItemNotFound);
                   return Outcome::NotFound;
               }
               section.RemoveChild(item);
               return Outcome::Changed;
           }));
}

// Sections are read in this order, so listKeys adds the keys of kind 1 first, then 2, then 3.
constexpr int32_t kKinds[] = {kDynamicKeystroke, kModTap, kToggle};

// Each section is looked up in the file loaded afresh, with the printing
// search; a missing one ends the walk with false.
bool listKeys(const char* path, std::list<SeniorKeyInfoStu>& keys) {
    for (int32_t kind : kKinds) {
        bool found = readRecord(
            path, sectionMatch(kind), false,
            [&](TiXmlElement& section) {
                appendRecords<SeniorKeyInfoStu>(
                    items(&section),
                    [kind](SeniorKeyInfoStu& key) {
                        key.keyType = kind;
                        return keyFields(key, kind);
                    },
                    keys);
                return true;
            },
            Trace::Attributes);
        if (!found) return false;
    }
    return true;
}

// Looks the sections up as listKeys does; the first key with the index ends
// the walk.
bool hasKey(const char* path, int32_t index) {
    for (int32_t kind : kKinds) {
        Document document(path);
        TiXmlElement* section = findChild(document.root(), sectionMatch(kind), Trace::Attributes);
        if (section == nullptr) return done(report(Result::NoRecord));
        if (findKey(*section, index) != nullptr) return true;
    }
    return done(report(Result::NoRecord));
}

// A missing strokeNum passes through the outer call as null, so one null result covers either
// element being absent.
TiXmlElement* findStroke(TiXmlElement& root) { return child(child(&root, kStrokeNum), kDksValue); }

// Stroke values whose attribute is missing keep the caller's value.
bool readStroke(const char* path, DKSStrokeStu& stroke) {
    return readRecord(path, findStroke, false, [&](TiXmlElement& values) {
        // The fields are bound to the caller's struct itself, so a value is overwritten only where
        // its attribute exists: with Value2 alone in the file, the other three stay.
        readFields(values, strokeFields(stroke));
        return true;
    });
}

bool setStroke(const char* path, DKSStrokeStu stroke) {
    return done(changeRecord(path, findStroke, Missing::RewriteFile,
                             [&](TiXmlElement& values) { setAttributes(values, attributesOf(strokeFields(stroke))); }));
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API bool CVelmorXML_SeniorKey_AddInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info) {
    return exportCall(storeEnabled, false, [&] { return macro::addKey(path, kind, info); });
}

VELMOR_API bool CVelmorXML_SeniorKey_ModifyInfoItem(const char* path, int32_t kind, SeniorKeyInfoStu info) {
    return exportCall(storeEnabled, false, [&] { return macro::modifyKey(path, kind, info); });
}

VELMOR_API bool CVelmorXML_SeniorKey_DeleteInfoItem(const char* path, int32_t kind, int32_t index) {
    return exportCall(storeEnabled, false, [&] { return macro::deleteKey(path, kind, index); });
}

VELMOR_API bool CVelmorXML_SeniorKey_SelectAllInfoItem(const char* path, std::list<SeniorKeyInfoStu>* keys) {
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(keys != nullptr) && macro::listKeys(path, *keys); });
}

VELMOR_API bool CVelmorXML_SeniorKey_isInfoItemHave(const char* path, int32_t index) {
    return exportCall(storeEnabled, false, [&] { return macro::hasKey(path, index); });
}

VELMOR_API bool CVelmorXML_SeniorKey_GetDKSStrokeStuInfo(const char* path, DKSStrokeStu* stroke) {
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(stroke != nullptr) && macro::readStroke(path, *stroke); });
}

VELMOR_API bool CVelmorXML_SeniorKey_ModifyDKSStrokeStuInfo(const char* path, int32_t Value1, int32_t Value2,
                                                            int32_t Value3, int32_t Value4) {
    return exportCall(storeEnabled, false, [&] {
        return macro::setStroke(path, DKSStrokeStu{Value1, Value2, Value3, Value4});
    });
}

}  // extern "C"
