// The load, find, read or change, save pattern of the store exports, in three
// verbs: change a record, read a record, append a record. Each says what a
// missing record means: whether a change still writes the file back, and
// what a read gives instead.
//
// A record is found among the root's children by a Match, or by a finder: a
// function of the root that returns the record, or null.
#pragma once

#include <tinyxml.h>

#include <type_traits>

#include "store/attributes.h"
#include "store/document.h"
#include "store/lookup.h"
#include "store/result.h"

namespace velmor::store {

// What a changing call does with the file when the record is missing.
enum class Missing {
    LeaveFile,
    RewriteFile,  // save it unchanged all the same
};

// What a change made of the record it was given, for a change that looks up
// a record of its own inside it.
enum class Outcome {
    Changed,    // written back; the call reports whether the write succeeded
    NotFound,   // written back unchanged; the call reports false, the record missing
    Untouched,  // nothing to change, not written; the call reports false
    Absent,     // not written; the call reports false, what it looked for missing
};

inline Outcome changedOrNotFound(bool found) { return found ? Outcome::Changed : Outcome::NotFound; }

// The finder of changes that work on the file as a whole.
inline TiXmlElement* wholeFile(TiXmlElement& root) { return &root; }

namespace detail {

inline TiXmlElement* locate(TiXmlElement* root, const Match& match, Trace trace) {
    return findChild(root, match, trace);
}

template <class Finder>
TiXmlElement* locate(TiXmlElement* root, const Finder& finder, Trace) {
    return root == nullptr ? nullptr : finder(*root);
}

template <class Change>
Outcome apply(Change& change, TiXmlElement& record) {
    using Result = std::invoke_result_t<Change&, TiXmlElement&>;
    if constexpr (std::is_void_v<Result>) {
        change(record);
        return Outcome::Changed;
    } else if constexpr (std::is_same_v<Result, bool>) {
        return change(record) ? Outcome::Changed : Outcome::Untouched;
    } else {
        return change(record);
    }
}

}  // namespace detail

// Loads path and, when the file has a root, runs change on the record and
// saves the file; without a record the file is saved only as `missing` says.
// A change returns nothing (it changed the record), whether it changed
// anything (false: the file stays as it was), or an Outcome. Done when the
// record changed and the file was written; Unchanged when there was nothing
// to change; NoFile without a root (nothing is written); NotWritten when a
// save failed; NoRecord otherwise. Reported.
template <class Find, class Change>
Result changeRecord(const char* path, const Find& find, Missing missing, Change&& change, Trace trace = Trace::Quiet) {
    Document document(path);
    if (document.root() == nullptr) return Result::NoFile;
    TiXmlElement* record = detail::locate(document.root(), find, trace);
    Outcome outcome = record != nullptr                 ? detail::apply(change, *record)
                      : missing == Missing::RewriteFile ? Outcome::NotFound
                                                        : Outcome::Absent;
    switch (outcome) {
        case Outcome::Changed:
            return document.save();
        case Outcome::NotFound:
            if (!done(document.save())) return Result::NotWritten;
            break;
        case Outcome::Untouched:
            return Result::Unchanged;
        case Outcome::Absent:
            break;
    }
    return report(Result::NoRecord);
}

// Loads path and returns what read makes of the record, or `missing` when
// there is no such record (reported as NoRecord, as is a read that answers
// false).
template <class Value, class Find, class Read>
Value readRecord(const char* path, const Find& find, Value missing, Read&& read, Trace trace = Trace::Quiet) {
    Document document(path);
    TiXmlElement* record = detail::locate(document.root(), find, trace);
    if (record == nullptr) {
        report(Result::NoRecord);
        return missing;
    }
    Value value = read(*record);
    if constexpr (std::is_same_v<Value, bool>) {
        if (!value) report(Result::NoRecord);
    }
    return value;
}

// Loads path and appends a new element with these attributes as the last
// child of the record, as changeRecord changes it.
template <class Find>
Result appendRecord(const char* path, const Find& find, Missing missing, const char* name, const Attrs& attributes) {
    return changeRecord(path, find, missing, [&](TiXmlElement& record) { appendElement(record, name, attributes); });
}

// Loads path and appends a new record element with these attributes as the
// root's last child; Done when the file was written (never without a root).
inline Result appendRecord(const char* path, const char* name, const Attrs& attributes) {
    return appendRecord(path, wholeFile, Missing::LeaveFile, name, attributes);
}

}  // namespace velmor::store
