// A request to stop (SIGTERM) ends the process even when its main thread never gets back to
// its event loop: after a grace period it ends with the status it was given.
#include "platform/foundation/RunLoop.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using testsupport::ChildProcess;

TEST(RunLoopChild, KeepsItsMainThreadBusyUntilStopped) {
    if (ChildProcess::currentRole() != u"busy"_qs)
        GTEST_SKIP() << "runs as the busy process of another test";
    foundation::RunLoop::quitOnTerminationSignals(7, "stopped while busy\n");
    std::puts("busy");
    std::fflush(stdout);
    // Never back to the event loop, as while a long piece of work runs on the main thread.
    for (;;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(RunLoop, AStopRequestEndsAProcessWhoseMainThreadIsBusy) {
    ChildProcess child(u"RunLoopChild.KeepsItsMainThreadBusyUntilStopped"_qs, u"busy"_qs);
    ASSERT_TRUE(child.printed("busy")) << child.output().toStdString();
    child.terminate();
    EXPECT_EQ(child.exitCode(), 7) << child.output().toStdString();
    EXPECT_TRUE(child.output().contains(u"stopped while busy\n"_qs))
        << child.output().toStdString();
}

} // namespace
