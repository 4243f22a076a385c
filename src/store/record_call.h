// The load, find, read or change, save pattern of the store exports.
#pragma once

#include <tinyxml.h>

#include <type_traits>

#include "store/document.h"
#include "store/lookup.h"

namespace velmor::store {

// Loads path and finds the root's first child element that matches; when
// there is one, runs change on it and saves the file. A change that returns
// bool decides whether the file is saved (false: left as it was). Returns
// whether the file was saved.
template <class Change>
bool changeRecord(const char* path, const Match& match, Change&& change, Trace trace = Trace::Quiet) {
    Document document(path);
    TiXmlElement* record = findChild(document.root(), match, trace);
    if (record == nullptr) return false;
    if constexpr (std::is_void_v<std::invoke_result_t<Change, TiXmlElement&>>) {
        change(*record);
    } else if (!change(*record)) {
        return false;
    }
    return document.save();
}

// What a changing call does with the file when the record is missing.
enum class Missing {
    LeaveFile,
    RewriteFile,  // save it unchanged all the same
};

// Loads path and, when the file has a root, runs change on the first child
// element that matches and saves the file; without a match the file is saved
// only as `missing` says. Returns whether a record matched, whatever became
// of the save.
template <class Change>
bool changeFoundRecord(const char* path, const Match& match, Missing missing, Change&& change,
                       Trace trace = Trace::Quiet) {
    Document document(path);
    if (document.root() == nullptr) return false;
    TiXmlElement* record = findChild(document.root(), match, trace);
    bool found = record != nullptr;  // change may remove the record
    if (found) change(*record);
    if (found || missing == Missing::RewriteFile) document.save();
    return found;
}

// Loads path and finds the record as changeRecord does; returns what read
// makes of it, or `missing` when there is no such record.
template <class Result, class Read>
Result readRecord(const char* path, const Match& match, Result missing, Read&& read, Trace trace = Trace::Quiet) {
    Document document(path);
    TiXmlElement* record = findChild(document.root(), match, trace);
    return record != nullptr ? read(*record) : missing;
}

// Loads path and runs read on the record when there is one; returns whether
// there was.
template <class Read>
bool visitRecord(const char* path, const Match& match, Read&& read, Trace trace = Trace::Quiet) {
    Document document(path);
    TiXmlElement* record = findChild(document.root(), match, trace);
    if (record != nullptr) read(*record);
    return record != nullptr;
}

}  // namespace velmor::store
