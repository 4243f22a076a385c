// The process-wide call lock that bindings and threaded applications take
// around their calls: one holder at a time, let go by any thread, and the
// calling thread's status left as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "velmorSdk.h"

using namespace std::chrono_literals;

TEST(CallLock, OneHolderAtATimeAndAnyThreadLetsItGo) {
    velmor_LockCalls();
    std::atomic<bool> entered{false};
    std::thread second([&] {
        velmor_LockCalls();
        entered = true;
        velmor_UnlockCalls();
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(entered) << "a second caller got in while the lock was held";
    // As an asynchronous call ends: let go from a thread that did not take it.
    std::thread([] { velmor_UnlockCalls(); }).join();
    second.join();
    EXPECT_TRUE(entered);
    velmor_LockCalls();  // free again
    velmor_UnlockCalls();
}

TEST(CallLock, TheCallersStatusStaysAsItWas) {
    velmor_SetDiagnosticOutput(-12345, nullptr, nullptr);  // a bad route
    ASSERT_EQ(velmor_LastStatus(), VELMOR_STATUS_BAD_ARGUMENT);
    velmor_LockCalls();
    velmor_UnlockCalls();
    velmor_UnlockCalls();  // not held: nothing
    EXPECT_EQ(velmor_LastStatus(), VELMOR_STATUS_BAD_ARGUMENT);
    velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_STANDARD_OUTPUT, nullptr, nullptr);
}
