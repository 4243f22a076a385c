// A macro's events as the onboard macro block: 62 four-byte records (code,
// flags, delay high and low byte), each carrying the delay of the next event.
#include "store/macro_fixture.h"

namespace {

using Values = std::vector<int32_t>;

class OnboardMacroTest : public MacroTest {
protected:
    static std::list<int32_t> block(const std::list<KeyOrMouseEventStu>& events) {
        // The list starts with three leftover values. Since expectBlock demands exactly 248, the
        // export has to replace them and not append to them.
        std::list<int32_t> values{1, 2, 3};
        CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, &events, &values);
        return values;
    }
    // The block's first values; every later one must be 0.
    static void expectBlock(const std::list<int32_t>& values, const Values& start) {
        // 62 records of four values make 248. The assertion leaves this helper on a wrong size,
        // before the iterators below could step past the end.
        ASSERT_EQ(values.size(), 248u);
        Values all(values.begin(), values.end());
        EXPECT_EQ(Values(all.begin(), all.begin() + start.size()), start);
        EXPECT_EQ(Values(all.begin() + start.size(), all.end()), Values(248 - start.size(), 0));
    }
    static KeyOrMouseEventStu mouse(const char* keyCode, const char* operateExplain, const char* delay = "0") {
        return event("m", keyCode, delay, "mouse", operateExplain);
    }
};

TEST_F(OnboardMacroTest, RecordsCarryCodeFlagsAndTheNextEventsDelay) {
    struct Case {
        const char* name;
        std::list<KeyOrMouseEventStu> events;
        Values start;
    };
    // An event's own delay goes into the record before it, so the first event's delay, 10 in the
    // press and release case, appears nowhere. The next delay, 300, is 0x012C and becomes 0x01,
    // 0x2C. Only the low 16 bits are kept: 70000 is 0x11170 and leaves 0x11, 0x70. A press sets
    // 0x10 in the flags, and a mouse button adds 0x01.
    for (const Case& c : {
             Case{"no events", {}, {}},
             Case{"one press: the last delay is 0", {event("m", "4", "500")}, {4, 0x10, 0, 0}},
             Case{"press and release",
                  {event("m", "4", "10"), event("m", "4", "300", "key", "up")},
                  {4, 0x10, 0x01, 0x2C, 4, 0x00, 0, 0}},
             Case{"delays 255, 256 and 70000",
                  {event("m", "4"), event("m", "5", "255"), event("m", "6", "256"), event("m", "7", "70000")},
                  {4, 0x10, 0, 255, 5, 0x10, 1, 0, 6, 0x10, 0x11, 0x70, 7, 0x10, 0, 0}},
             Case{"mouse buttons",
                  {mouse("513", "down"), mouse("514", "up"), mouse("516", "down"), mouse("517", "up"),
                   mouse("519", "down"), mouse("520", "up")},
                  {1, 0x11, 0, 0, 1, 0x01, 0, 0, 2, 0x11, 0, 0, 2, 0x01, 0, 0, 4, 0x11, 0, 0, 4, 0x01, 0, 0}},
             Case{"anything but down releases", {event("m", "4", "0", "key", "Down")}, {4, 0x00, 0, 0}},
             // Events without a record form stay in place as empty records,
             // so the records after them keep their places.
             Case{"events without a record form",
                  {event("m", "4"), mouse("515", "down", "1"), event("m", "5", "2", "wheel"), event("m", "300", "3"),
                   event("m", "6", "4")},
                  {4, 0x10, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 6, 0x10, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        expectBlock(block(c.events), c.start);
    }
}

TEST_F(OnboardMacroTest, SixtyTwoEventsFillTheBlockAndMoreAreCut) {
    std::list<KeyOrMouseEventStu> events;
    for (int i = 0; i < 62; ++i) events.push_back(event("m", std::to_string(i + 1).c_str(), "20"));
    std::list<int32_t> full = block(events);
    ASSERT_EQ(full.size(), 248u);
    // The last two records: 61 carries the delay of event 62, while 62 has no successor and ends
    // in 0.
    EXPECT_EQ(Values(std::prev(full.end(), 8), full.end()), (Values{61, 0x10, 0, 20, 62, 0x10, 0, 0}));

    // The extra event must not leak in through its delay either: record 62 keeps 0 and does not
    // take the 40 of event 63.
    events.push_back(event("m", "99", "40"));
    EXPECT_EQ(block(events), full) << "the block of the first 62 events";
}

TEST_F(OnboardMacroTest, FieldsWithoutTerminatorsAreReadWithinTheirWidth) {
    // The bytes are all nines with no terminator; only `type` is made a proper string, with its
    // terminator as the fourth byte, so the event counts as a key. Its delay shows up as 0xFF,
    // 0xFF in the record before it, and its code gives an empty record.
    KeyOrMouseEventStu unterminated;
    std::memset(&unterminated, '9', sizeof unterminated);
    std::memcpy(unterminated.type, "key", 4);
    expectBlock(block({event("m", "4"), unterminated}), {4, 0x10, 0xFF, 0xFF, 0, 0, 0, 0});
}

TEST_F(OnboardMacroTest, MissingListsGiveAnEmptyBlockOrNothing) {
    // A null event list counts as an empty one: the 7 is replaced by 248 zeros. With no output
    // list either, the call only has to return.
    std::list<int32_t> values{7};
    CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, nullptr, &values);
    expectBlock(values, {});
    CVelmorXML_OnboardEditMacroWriteDeal(OnboardMacroOpaqueBlock{}, nullptr, nullptr);
}

}  // namespace
