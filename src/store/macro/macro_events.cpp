// A macro's events: the `item` elements of a `macro`, in play order. Several
// items may carry one mark; the calls address every carrier of a mark, or its
// first or second carrier.
#include <list>

#include "frame/diagnostics.h"
#include "frame/frame.h"
#include "frame/status.h"
#include "store/attributes.h"
#include "store/event_fields.h"
#include "store/record_call.h"
#include "store/record_match.h"
#include "velmorSdk.h"

namespace velmor::store::macro {
namespace {

Match carrierOf(const char* mark) { return Match::attribute("mark", mark); }

// The first carrier (second false) or the second carrier of the mark.
TiXmlElement* carrier(const TiXmlElement& macro, const char* mark, bool second) {
    int carriersToSkip = second ? 1 : 0;
    for (TiXmlElement* item : children(&macro)) {
        if (carrierOf(mark).in(*item) != nullptr && carriersToSkip-- == 0) return item;
    }
    return nullptr;
}

bool addEvents(const char* path, const char* key, std::list<KeyOrMouseEventStu>& events) {
    return done(changeRecord(path, byKey(key), Missing::RewriteFile, [&](TiXmlElement& macro) {
        for (KeyOrMouseEventStu& event : events) appendElement(macro, "item", attributesOf(eventFields(event)));
    }));
}

bool deleteEvents(const char* path, const char* key, const char* mark) {
    return done(changeRecord(
        path, byKey(key), Missing::LeaveFile,
        [&](TiXmlElement& macro) {
            for (TiXmlElement* item : children(&macro)) {
                if (carrierOf(mark).in(*item) == nullptr) continue;
                frame::diagnostic(frame::message::kItemDeleted, mark);
                macro.RemoveChild(item);
            }
            frame::diagnostic(frame::message::kDeleteItemNotFound);
        },
        Trace::EmptyLine));
}

// Only the event's delay, type, keyCode and codeName change; its mark and
// operateExplain stay.
bool updateEvent(const char* path, const char* key, const char* mark, bool second, KeyOrMouseEventStu& event) {
    return done(changeRecord(
        path, byKey(key), Missing::LeaveFile,
        [&](TiXmlElement& macro) {
            TiXmlElement* target = carrier(macro, mark, second);
            if (target == nullptr) {
                frame::diagnostic(frame::message::kUpdateItemNotFound);
                return;
            }
            Attrs attributes = attributesOf(eventFields(event));
            setAttributes(*target, Attrs(attributes.begin() + 1, attributes.end() - 1));
        },
        Trace::EmptyLine));
}

// Up with the first carrier: the first carrier that has an item before it,
// so the second carrier when the first one opens the macro.
void moveUp(TiXmlElement& macro, const char* mark, bool second) {
    TiXmlElement* first = macro.FirstChildElement();
    bool firstCarrierOpens = first != nullptr && carrierOf(mark).in(*first) != nullptr;
    TiXmlElement* target = carrier(macro, mark, second || firstCarrierOpens);
    TiXmlElement* previous = nullptr;
    for (TiXmlElement* item : children(&macro)) {
        if (item == target) break;
        previous = item;
    }
    if (target == nullptr || previous == nullptr) return;
    macro.InsertBeforeChild(previous, *target);
    macro.RemoveChild(target);
}

void moveDown(TiXmlElement& macro, const char* mark, bool second) {
    TiXmlElement* target = carrier(macro, mark, second);
    TiXmlElement* next = target == nullptr ? nullptr : target->NextSiblingElement();
    if (next == nullptr) return;
    macro.InsertAfterChild(next, *target);
    macro.RemoveChild(target);
}

void moveEvent(const char* path, const char* index, const char* mark, int32_t direction, bool second) {
    changeRecord(
        path, byIndex(index), Missing::RewriteFile,
        [&](TiXmlElement& macro) {
            if (direction == 1) moveUp(macro, mark, second);
            if (direction == 0) moveDown(macro, mark, second);
        },
        Trace::EmptyLine);
}

bool listEvents(const char* path, const char* key, std::list<KeyOrMouseEventStu>& events) {
    return readRecord(
        path, byKey(key), false,
        [&](TiXmlElement& macro) {
            appendRecords<KeyOrMouseEventStu>(&macro, eventFields, events);
            return true;
        },
        Trace::Attributes);
}

}  // namespace
}  // namespace velmor::store::macro

using velmor::frame::exportCall;
using velmor::frame::storeEnabled;
using velmor::frame::validArguments;
namespace macro = velmor::store::macro;

extern "C" {

VELMOR_API bool CVelmorXML_AddKeyOrMouseEventItem(const char* path, std::list<KeyOrMouseEventStu> events,
                                                  const char* key) {
    return exportCall(storeEnabled, false, [&] { return macro::addEvents(path, key, events); });
}

VELMOR_API bool CVelmorXML_DeleteEventItem(const char* path, const char* key, const char* mark) {
    return exportCall(storeEnabled, false, [&] { return macro::deleteEvents(path, key, mark); });
}

// occurrence 1 addresses the mark's second carrier, any other value its first.
VELMOR_API bool CVelmorXML_UpdateEventItem(const char* path, const char* key, const char* mark, int32_t occurrence,
                                           KeyOrMouseEventStu event) {
    return exportCall(storeEnabled, false, [&] { return macro::updateEvent(path, key, mark, occurrence == 1, event); });
}

// direction 1 up, 0 down; occurrence 0 addresses the first carrier, any other
// value the second.
VELMOR_API void CVelmorXML_MacroEventItemUpOrDownOperate(const char* path, const char* index, const char* mark,
                                                         int32_t direction, int32_t occurrence) {
    exportCall(storeEnabled, [&] { macro::moveEvent(path, index, mark, direction, occurrence != 0); });
}

VELMOR_API bool CVelmorXML_SelectAllKeyOrMouseEvent(const char* path, const char* key,
                                                    std::list<KeyOrMouseEventStu>* events) {
    return exportCall(storeEnabled, false,
                      [&] { return validArguments(events != nullptr) && macro::listEvents(path, key, *events); });
}

}  // extern "C"
