// A macro file per test and helpers to make events and macros.
#pragma once

#include <cstring>
#include <list>
#include <string>

#include "store/store_fixture.h"

class MacroTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        macros_ = file("macros.xml");
    }
    const char* macros() const { return macros_.c_str(); }

    // A key press (or release) identified by its mark and key code.
    static KeyOrMouseEventStu event(const char* mark, const char* keyCode, const char* delay = "10",
                                    const char* type = "key", const char* operateExplain = "down") {
        KeyOrMouseEventStu e{};
        std::strcpy(e.mark, mark);
        std::strcpy(e.delay, delay);
        std::strcpy(e.type, type);
        std::strcpy(e.keyCode, keyCode);
        std::strcpy(e.codeName, "Name");
        std::strcpy(e.operateExplain, operateExplain);
        return e;
    }

    // A new macro file with one macro per (index, name), each holding these
    // events.
    void makeMacros(const std::vector<std::pair<std::string, std::string>>& indexNames,
                    const std::list<KeyOrMouseEventStu>& events = {}) {
        CVelmorXML_CreateXMLFile(macros());
        for (const auto& [index, name] : indexNames) {
            CVelmorXML_CreateMacroXmlParentNode(macros(), index.c_str(), name.c_str());
            CVelmorXML_AddKeyOrMouseEventItem(macros(), events, index.c_str());
        }
    }

    std::list<KeyOrMouseEventStu> events(const char* key) {
        std::list<KeyOrMouseEventStu> list;
        CVelmorXML_SelectAllKeyOrMouseEvent(macros(), key, &list);
        return list;
    }
    // The marks and key codes of the macro's events in play order, as "m:4".
    std::vector<std::string> playOrder(const char* key) {
        std::vector<std::string> order;
        for (const KeyOrMouseEventStu& e : events(key)) order.push_back(std::string(e.mark) + ":" + e.keyCode);
        return order;
    }

    // Runs call with standard output captured and returns what it printed.
    template <class Call>
    static std::string printed(Call&& call) {
        testing::internal::CaptureStdout();
        call();
        return testing::internal::GetCapturedStdout();
    }

private:
    std::string macros_;
};
