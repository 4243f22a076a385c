// The library's diagnostic lines on standard output, where the application
// may have pointed it at a pipe whose reader has gone (`app | true`).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "test_platform.h"
#include "velmorSdk.h"

#ifndef _WIN32
TEST(Diagnostics, StandardOutputWithoutAReaderRaisesNoSignal) {
    int status = testplatform::statusInChildWithDefaultSigpipe([] {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) return 1;
        close(ends[0]);
        close(ends[1]);
        // Each start of the store writes its banner line: many times over
        // what stdio holds before it writes to the pipe.
        for (int i = 0; i < 400; ++i) CVelmorXML_Init();
        return 0;
    });
    EXPECT_EQ(status, 0) << "141 is death by SIGPIPE";
}
#endif
