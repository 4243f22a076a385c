// The text fields of every record the exports fill: each that the library
// wrote must end in a NUL within its width (with `all`: each, for records
// the library built itself).
#pragma once

#include <list>

#include "fuzz/harness.h"
#include "velmorSdk.h"

namespace fuzz {

// An export's filled record goes to check(), and overload resolution picks the field list that
// belongs to its type. text() takes each array by reference, so the width comes from the
// declaration, and requireTerminated searches that width for a NUL and aborts with the record's
// and field's name if there is none. With `all` false, a field still holding nothing but
// kUnwritten bytes is skipped, which only works if the caller ran fillUnwritten before the export.
// The list form at the end passes true.
inline void check(const HidDeviceInfoStu& r, bool all) {
    requireTerminated("HidDeviceInfoStu",
                      {text("path", r.path), text("manufacturer", r.manufacturer), text("product", r.product),
                       text("hidName", r.hidName), text("nucName", r.nucName)},
                      all);
}

inline void check(const FirmwareInfoStu& r, bool all) {
    // The names are written out by hand: a text array added to the record is checked only once it
    // is listed here too.
    requireTerminated("FirmwareInfoStu",
                      {text("nucPart1", r.nucPart1), text("nucPart2", r.nucPart2), text("nucPart3", r.nucPart3),
                       text("nucPart4", r.nucPart4), text("hidName", r.hidName), text("reserved", r.reserved),
                       text("infoField6", r.infoField6), text("buildTime", r.buildTime), text("path", r.path),
                       text("infoField6Copy", r.infoField6Copy)},
                      all);
}

inline void check(const ProfileNodeInfoStu& r, bool all) {
    requireTerminated("ProfileNodeInfoStu",
                      {text("index", r.index), text("name", r.name), text("proFileAppName", r.proFileAppName),
                       text("proFileAppIco", r.proFileAppIco)},
                      all);
}

inline void check(const KeyEventInfoStu& r, bool all) {
    requireTerminated("KeyEventInfoStu",
                      {text("keyCode", r.keyCode), text("keyChar", r.keyChar), text("operateType", r.operateType),
                       text("repeatNum", r.repeatNum), text("mode", r.mode), text("Value", r.Value)},
                      all);
}

inline void check(const FunctionInfoStu& r, bool all) {
    requireTerminated("FunctionInfoStu",
                      {text("feature1", r.feature1), text("feature2", r.feature2), text("feature3", r.feature3),
                       text("feature4", r.feature4)},
                      all);
}

inline void check(const CustomLightNodeStu& r, bool all) {
    requireTerminated("CustomLightNodeStu", {text("index", r.index), text("name", r.name), text("isUsing", r.isUsing)},
                      all);
}

inline void check(const CustomLightItemStu& r, bool all) {
    // The record's numbers, such as indexX and indexY, have no terminator to look for and are left
    // out.
    requireTerminated("CustomLightItemStu", {text("keyCode", r.keyCode), text("codeName", r.codeName)}, all);
}

inline void check(const KeyOrMouseEventStu& r, bool all) {
    requireTerminated("KeyOrMouseEventStu",
                      {text("mark", r.mark), text("delay", r.delay), text("type", r.type), text("keyCode", r.keyCode),
                       text("codeName", r.codeName), text("operateExplain", r.operateExplain)},
                      all);
}

inline void check(const MacroNodeStu& r, bool all) { requireTerminated("MacroNodeStu", {text("name", r.name)}, all); }

inline void check(const SeniorKeyInfoStu& r, bool all) {
    requireTerminated("SeniorKeyInfoStu",
                      {text("name", r.name), text("keyCode1", r.keyCode1), text("keyCode2", r.keyCode2),
                       text("keyCode3", r.keyCode3), text("keyCode4", r.keyCode4)},
                      all);
}

inline void check(const SnapTapStu& r, bool all) {
    requireTerminated("SnapTapStu",
                      {text("indexName", r.indexName), text("key1Name", r.key1Name), text("key2Name", r.key2Name)},
                      all);
}

// Records of a list the library appended to.
template <class Record>
void check(const std::list<Record>& records) {
    // Passing true also fails a field made up entirely of 0xA5 bytes, as these elements were not
    // prefilled here. The overload for a record must be declared above this template: the records
    // live in the global namespace, so argument-dependent lookup would not find a later one in
    // fuzz. An empty list passes.
    for (const Record& record : records) check(record, true);
}

}  // namespace fuzz
