/*
 * Checks that a callback bound to a QObject runs only while that object lives and on its thread,
 * at once when called there and through the event loop when called from elsewhere.
 */
#include "Extensions/BoundToContext.h"

#include "tests/support/WaitFor.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using ferrolin::boundTo;

TEST(BoundToContextTest, RunsAtOnceOnTheContextsThreadAndNotAfterItIsGone) {
    auto context = std::make_unique<QObject>();
    QString received;
    auto callback = boundTo(context.get(), [&received](const QString& text) { received = text; });

    callback(u"first"_qs);
    EXPECT_EQ(received, u"first"_qs);

    context.reset();
    callback(u"second"_qs);
    EXPECT_EQ(received, u"first"_qs);
}

TEST(BoundToContextTest, AnotherThreadsCallRunsOnTheContextsThreadUnlessItIsGoneFirst) {
    QObject context;
    auto late = std::make_unique<QObject>();
    std::thread::id ranOn;
    int value = 0;
    bool lateRan = false;
    auto callback = boundTo(&context, [&](int given) {
        ranOn = std::this_thread::get_id();
        value = given;
    });
    auto lateCallback = boundTo(late.get(), [&lateRan] { lateRan = true; });

    // Joining ends both calls before the checks, so a value still 0 means queued, not late.
    std::thread([&] {
        callback(7);
        lateCallback();
    }).join();
    EXPECT_EQ(value, 0) << "a call from another thread waits for the context's event loop";
    // Destroyed after its call was queued but before the loop runs, so that call must be dropped.
    late.reset();

    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(lateRan);
}
