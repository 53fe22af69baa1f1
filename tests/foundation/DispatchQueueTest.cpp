#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DispatchGroup.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

using foundation::DispatchGroup;
using foundation::DispatchQueue;

namespace {

// A list that several threads append to.
class Recorder {
public:
    void add(int value) {
        std::lock_guard lock(mutex_);
        values_.push_back(value);
    }
    std::vector<int> values() {
        std::lock_guard lock(mutex_);
        return values_;
    }

private:
    std::mutex mutex_;
    std::vector<int> values_;
};

} // namespace

TEST(DispatchQueueTest, SerialQueueRunsTasksInOrderOnOneWorkerThread) {
    DispatchQueue queue(QStringLiteral("test.serial"));
    Recorder order;
    std::atomic<int> onWorker = 0;
    std::atomic<int> concurrent = 0;
    std::atomic<bool> overlapped = false;
    DispatchGroup group;
    for (int i = 0; i < 200; ++i) {
        group.async(queue, [&, i] {
            if (++concurrent > 1)
                overlapped = true;
            if (queue.isCurrent() && !DispatchQueue::main().isCurrent())
                ++onWorker;
            order.add(i);
            --concurrent;
        });
    }
    ASSERT_TRUE(group.wait(5000));
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i)
        expected[i] = i;
    EXPECT_EQ(order.values(), expected);
    EXPECT_EQ(onWorker, 200);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(DispatchQueueTest, WorkHopsBackToTheMainQueueInOrder) {
    DispatchQueue queue(QStringLiteral("test.hop"));
    Recorder order;
    std::vector<bool> onMainThread;
    for (int i = 0; i < 3; ++i) {
        queue.async([&, i] {
            DispatchQueue::main().async([&, i] {
                onMainThread.push_back(QThread::currentThread() ==
                                       QCoreApplication::instance()->thread());
                order.add(i);
            });
        });
    }
    ASSERT_TRUE(waitFor([&] { return order.values().size() == 3; }));
    EXPECT_EQ(order.values(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(DispatchQueue::main().isCurrent());
}

// Which of two delayed tasks comes first, or whether one comes before work posted after it,
// depends on how soon each queue's thread gets to run; what holds whatever the load is the lower
// bound: a delay counts from when the queue's thread takes the task, never before it was posted.
TEST(DispatchQueueTest, AsyncAfterRunsOnItsQueueNoSoonerThanItsDelay) {
    const int delayMs = 40;
    for (const DispatchQueue& queue :
         {DispatchQueue::main(), DispatchQueue(QStringLiteral("test.after")),
          DispatchQueue::global()}) {
        QElapsedTimer posted;
        posted.start();
        std::atomic<qint64> ranAfterMs = -1;
        std::atomic<bool> delayedOnQueue = false;
        std::atomic<bool> undelayedRan = false;
        queue.asyncAfter(delayMs, [&] {
            delayedOnQueue = queue.isCurrent();
            ranAfterMs = posted.elapsed();
        });
        queue.async([&] { undelayedRan = true; });
        ASSERT_TRUE(waitFor([&] { return ranAfterMs >= 0 && undelayedRan; }))
            << queue.label().toStdString();
        // A precise timer fires on the millisecond, which the elapsed time may round down.
        EXPECT_GE(ranAfterMs, delayMs - 1) << queue.label().toStdString();
        EXPECT_TRUE(delayedOnQueue) << queue.label().toStdString();
    }
}

TEST(DispatchQueueTest, GroupNotifiesOnTheGivenQueueAfterAllWorkLeft) {
    DispatchGroup group;
    std::atomic<int> finished = 0;
    for (int i = 0; i < 20; ++i)
        group.async(DispatchQueue::global(), [&] { ++finished; });
    group.enter(); // work that ends on the main queue later
    DispatchQueue::main().asyncAfter(30, [&, group] {
        ++finished;
        group.leave();
    });

    bool notified = false;
    int finishedWhenNotified = -1;
    group.notify(DispatchQueue::main(), [&] {
        notified = true;
        finishedWhenNotified = finished;
        EXPECT_TRUE(DispatchQueue::main().isCurrent());
    });
    ASSERT_TRUE(waitFor([&] { return notified; }));
    EXPECT_EQ(finishedWhenNotified, 21);

    // With nothing outstanding the block is submitted at once.
    bool immediate = false;
    group.notify(DispatchQueue::main(), [&] { immediate = true; });
    EXPECT_TRUE(waitFor([&] { return immediate; }));
    EXPECT_TRUE(group.wait(0));
}

TEST(DispatchQueueTest, WaitTimesOutWhileWorkIsOutstanding) {
    DispatchGroup group;
    group.enter();
    EXPECT_FALSE(group.wait(20));
    group.leave();
    EXPECT_TRUE(group.wait(20));
}

TEST(DispatchQueueTest, EndingASerialQueueFinishesQueuedWorkAndDropsDelayedWork) {
    std::atomic<int> ran = 0;
    std::atomic<bool> delayedRan = false;
    {
        DispatchQueue queue(QStringLiteral("test.end"));
        for (int i = 0; i < 10; ++i)
            queue.async([&] {
                QThread::msleep(1);
                ++ran;
            });
        queue.asyncAfter(10000, [&] { delayedRan = true; });
    }
    EXPECT_EQ(ran, 10);
    EXPECT_FALSE(delayedRan);
}

TEST(DispatchQueueTest, AQueueMayEndInsideItsOwnTask) {
    std::atomic<bool> finished = false;
    QSemaphore outerHandleGone;
    {
        DispatchQueue queue(QStringLiteral("test.self"));
        // The task holds the last handle once the outer one is gone.
        queue.async([queue, &finished, &outerHandleGone]() mutable {
            outerHandleGone.acquire();
            queue = DispatchQueue(QStringLiteral("test.other"));
            finished = true;
        });
    }
    outerHandleGone.release();
    EXPECT_TRUE(waitFor([&] { return finished.load(); }));
    // A pool thread waits for the queue's thread and deletes it; the test ends after that.
    QThreadPool::globalInstance()->waitForDone();
}

namespace {
constexpr const char* pendingAtExitRole = "pending-at-exit";
} // namespace

// Runs only in a child process: leaves a main-queue task holding the last reference to an object
// that has an event of its own pending, then lets the process end (and its application object go).
TEST(DispatchQueueChild, EndsWithATaskPending) {
    if (testsupport::ChildProcess::currentRole() != QLatin1String(pendingAtExitRole))
        GTEST_SKIP() << "runs as a child process only";
    auto held = std::make_shared<QObject>();
    DispatchQueue::main().async([held] {});
    // Queued after the task, so it is still pending when the task goes: destroying the object
    // then removes it, which takes the event queue's lock.
    QCoreApplication::postEvent(held.get(), new QEvent(QEvent::User));
}

TEST(DispatchQueueTest, AProgramEndsWhileMainQueueTasksArePending) {
    testsupport::ChildProcess child(u"DispatchQueueChild.EndsWithATaskPending"_qs,
                                    QLatin1String(pendingAtExitRole));
    EXPECT_TRUE(child.finishedWell(30000)) << child.output().toStdString();
}

namespace {
constexpr const char* serialAtExitRole = "serial-at-exit";
constexpr const char* ranWithApplication = "the queued job ran while the application existed";
} // namespace

// Runs only in a child process: a named queue, never released, holds a job that waits for the
// application object to start going and a job queued behind it; then the process ends.
TEST(DispatchQueueChild, EndsWithSerialWorkQueued) {
    if (testsupport::ChildProcess::currentRole() != QLatin1String(serialAtExitRole))
        GTEST_SKIP() << "runs as a child process only";
    static auto* queue = new DispatchQueue(QStringLiteral("test.at-exit"));
    static QSemaphore applicationGoing;
    queue->async([] { applicationGoing.acquire(); });
    queue->async([] {
        if (QCoreApplication::instance()) {
            std::fputs(ranWithApplication, stdout);
            std::fflush(stdout);
        }
    });
    // Added after the queue's own routine, so it runs before it: the first job is still under
    // way when the application object starts to go.
    qAddPostRoutine([] { applicationGoing.release(); });
}

TEST(DispatchQueueTest, NamedQueuesFinishTheirWorkWhenTheApplicationGoes) {
    testsupport::ChildProcess child(u"DispatchQueueChild.EndsWithSerialWorkQueued"_qs,
                                    QLatin1String(serialAtExitRole));
    ASSERT_TRUE(child.finishedWell(30000)) << child.output().toStdString();
    EXPECT_TRUE(child.output().contains(QLatin1String(ranWithApplication)))
        << child.output().toStdString();
}
