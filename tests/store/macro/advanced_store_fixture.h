// Store files of the advanced-key exports: what a call prints, and whether it
// rewrote a file that was written in no standard print.
#pragma once

#include <iostream>

#include "store/store_fixture.h"

class AdvancedStoreTest : public StoreTest {
protected:
    // What run writes to standard output.
    static std::string printed(const std::function<void()>& run) {
        testing::internal::CaptureStdout();
        run();
        std::cout.flush();
        return testing::internal::GetCapturedStdout();
    }

    // What run returns; what it prints is dropped.
    template <class Run>
    static auto quietly(Run run) {
        testing::internal::CaptureStdout();
        auto result = run();
        testing::internal::GetCapturedStdout();
        return result;
    }

    // One call on a file and what it must do to it.
    struct WriteCase {
        const char* name;
        std::function<bool(const char* path)> run;
        bool result;
        bool rewrites;  // also when the file's contents stay the same
    };

    // Runs each case on a fresh copy of text (written compactly, so that any
    // rewrite shows as TinyXML's standard print).
    void expectWrites(const std::string& text, const std::vector<WriteCase>& cases) {
        for (const WriteCase& c : cases) {
            SCOPED_TRACE(c.name);
            write(path(), text);
            EXPECT_EQ(c.run(path()), c.result);
            EXPECT_EQ(read(path()) != text, c.rewrites);
        }
    }
};
