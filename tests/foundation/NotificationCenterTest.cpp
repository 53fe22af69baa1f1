/*
 * Checks which observers a notification reaches, in what order and on which thread. Observers
 * register with a name and a sender, either of which may be left open, and post() calls the
 * matching ones before it returns. The tests record the calls in lists or counters and compare
 * them afterwards. The last one uses the process-wide center, from several threads at once.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/DispatchGroup.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>

using foundation::DispatchGroup;
using foundation::DispatchQueue;
using foundation::Notification;
using foundation::NotificationCenter;

TEST(NotificationCenterTest, DeliversByNameAndSenderFilterInRegistrationOrder) {
    NotificationCenter center;
    const int sender = 0;
    // Same value as the first sender but another address: senders are matched by identity, so the
    // second post must not reach the observer that asked for &sender.
    const int otherSender = 0;
    QStringList calls;
    center.addObserver(QStringLiteral("Changed"), nullptr, [&](const Notification& note) {
        calls << QStringLiteral("any:%1").arg(note.userInfo.value(QStringLiteral("n")).toInt());
    });
    center.addObserver(QStringLiteral("Changed"), &sender, [&](const Notification& note) {
        EXPECT_EQ(note.object, &sender);
        calls << QStringLiteral("sender");
    });
    // A null name and a null sender leave both filters open, so this observer hears all three
    // posts, after those registered before it.
    center.addObserver(QString(), nullptr, [&](const Notification& note) {
        calls << QStringLiteral("all:") + note.name;
    });
    center.addObserver(QStringLiteral("Other"), nullptr,
                       [&](const Notification&) { calls << QStringLiteral("other"); });

    center.post(QStringLiteral("Changed"), &sender, {{QStringLiteral("n"), 1}});
    center.post(QStringLiteral("Changed"), &otherSender, {{QStringLiteral("n"), 2}});
    center.post(QStringLiteral("Changed"), nullptr, {{QStringLiteral("n"), 3}});

    EXPECT_EQ(calls, (QStringList{"any:1", "sender", "all:Changed", "any:2", "all:Changed", "any:3",
                                  "all:Changed"}));
}

TEST(NotificationCenterTest, RemovedObserversAreNotCalledEvenDuringADelivery) {
    NotificationCenter center;
    QStringList calls;
    // Declared ahead of the first observer, whose block captures it by reference and so sees the
    // token assigned below, before the first post.
    NotificationCenter::ObserverToken second = 0;
    const auto first = center.addObserver(QStringLiteral("N"), nullptr, [&](const Notification&) {
        calls << QStringLiteral("first");
        center.removeObserver(second); // removed before its turn in this delivery
    });
    second = center.addObserver(QStringLiteral("N"), nullptr,
                                [&](const Notification&) { calls << QStringLiteral("second"); });
    center.post(QStringLiteral("N"));
    center.removeObserver(first);
    center.removeObserver(first); // a second removal is harmless
    center.post(QStringLiteral("N"));
    EXPECT_EQ(calls, QStringList{"first"});
}

// Eight tasks post 50 times each, giving 400 deliveries, all away from the test's thread. Each
// task also adds and removes an observer of its own around every post, so the list changes while
// other threads deliver from it.
TEST(NotificationCenterTest, DeliversOnThePostingThreadWhileOthersRegister) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    std::atomic<int> delivered = 0;
    std::atomic<int> onOtherThread = 0;
    const QThread* mainThread = QThread::currentThread();
    const auto token =
        center.addObserver(QStringLiteral("Ping"), nullptr, [&](const Notification&) {
            // Atomic because the block runs on several posting threads at the same time.
            ++delivered;
            if (QThread::currentThread() != mainThread)
                ++onOtherThread;
        });
    DispatchGroup group;
    for (int i = 0; i < 8; ++i) {
        group.async(DispatchQueue::global(), [&center] {
            for (int j = 0; j < 50; ++j) {
                const auto extra =
                    center.addObserver(QStringLiteral("Pong"), nullptr, [](const Notification&) {});
                center.post(QStringLiteral("Ping"));
                center.removeObserver(extra);
            }
        });
    }
    ASSERT_TRUE(group.wait(10000));
    // The default center outlives this test, while the block refers to its local counters, so the
    // observer has to go before they do.
    center.removeObserver(token);
    EXPECT_EQ(delivered, 400);
    EXPECT_EQ(onOtherThread, 400);
}
