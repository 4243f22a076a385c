// The load, find, read or change, save pattern of the store exports.
#pragma once

#include <tinyxml.h>

#include <type_traits>
#include <utility>

#include "store/attributes.h"
#include "store/document.h"
#include "store/lookup.h"

namespace velmor::store {

// What a change made of a loaded file, which decides whether the file is
// written back and what the call reports.
enum class Outcome {
    Changed,    // written back; the call reports whether the write succeeded
    NotFound,   // written back unchanged; the call reports false
    Untouched,  // not written; the call reports false
};

inline Outcome changedOrNotFound(bool found) { return found ? Outcome::Changed : Outcome::NotFound; }

// Loads path and, when the file has a root, runs change on it; the Outcome it
// returns decides the rest. False without a root, and nothing is written.
template <class Change>
bool changeFile(const char* path, Change&& change) {
    Document document(path);
    if (document.root() == nullptr) return false;
    switch (change(*document.root())) {
        case Outcome::Changed:
            return document.save();
        case Outcome::NotFound:
            document.save();
            return false;
        case Outcome::Untouched:
            break;
    }
    return false;
}

// What a changing call does with the file when the record is missing.
enum class Missing {
    LeaveFile,
    RewriteFile,  // save it unchanged all the same
};

// Loads path and, when the file has a root, runs change on the first child
// element that matches and saves the file; without a match the file is saved
// only as `missing` says. A change that returns bool decides whether the file
// is saved (false: left as it was). Returns whether a record matched and the
// file was written.
template <class Change>
bool changeFoundRecord(const char* path, const Match& match, Missing missing, Change&& change,
                       Trace trace = Trace::Quiet) {
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findChild(&root, match, trace);
        if (record == nullptr) return missing == Missing::RewriteFile ? Outcome::NotFound : Outcome::Untouched;
        if constexpr (std::is_void_v<std::invoke_result_t<Change, TiXmlElement&>>) {
            change(*record);
            return Outcome::Changed;
        } else {
            return change(*record) ? Outcome::Changed : Outcome::Untouched;
        }
    });
}

// Loads path and changes the matching record as changeFoundRecord does,
// leaving the file alone when there is none. Returns whether the file was
// saved.
template <class Change>
bool changeRecord(const char* path, const Match& match, Change&& change, Trace trace = Trace::Quiet) {
    return changeFoundRecord(path, match, Missing::LeaveFile, std::forward<Change>(change), trace);
}

// Loads path and appends a new record element with these attributes as the
// root's last child; returns whether the file was written (never without a
// root).
inline bool appendRecord(const char* path, const char* name, const Attrs& attributes) {
    return changeFile(path, [&](TiXmlElement& root) {
        appendElement(root, name, attributes);
        return Outcome::Changed;
    });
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
