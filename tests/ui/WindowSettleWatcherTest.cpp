// The settle watcher on real offscreen windows: it waits for a screen that changes for a while,
// gives up at its bound on one that never stops changing, and tells when the content was first
// complete on one that keeps repainting.
#include "platform/ui/WindowSettleWatcher.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/WaitFor.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using foundation::RunLoop;
using ui::WindowSettleWatcher;

namespace {

struct ChangingWindow {
    // A window whose label changes on every turn of the event loop until `changes` are done (-1:
    // never).
    explicit ChangingWindow(int changes) : remaining(changes) {
        window.resize(375, 667);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            if (remaining == 0)
                return ticker.stop();
            if (remaining > 0)
                --remaining;
            label->setText(QString::number(++changesMade));
            lastChange.start();
        });
        ticker.start(0);
        lastChange.start();
        window.show();
    }
    QWidget window;
    QLabel* label = new QLabel(u"start"_qs);
    QTimer ticker;
    QElapsedTimer lastChange;
    int remaining;
    int changesMade = 0;
};

TEST(WindowSettleWatcherTest, TellsOnceTheWindowHasStoppedChanging) {
    ChangingWindow screen(200);
    auto* watcher = new WindowSettleWatcher(&screen.window);
    std::optional<bool> quiet;
    int told = 0;
    QObject::connect(watcher, &WindowSettleWatcher::settled, [&](bool wasQuiet) {
        quiet = wasQuiet;
        ++told;
        EXPECT_EQ(screen.remaining, 0); // not before the last change
        EXPECT_GE(screen.lastChange.elapsed(), WindowSettleWatcher::frameMilliseconds);
    });
    ASSERT_TRUE(waitFor([&] { return quiet.has_value(); }));
    EXPECT_TRUE(*quiet);
    // Telling stops the frame timer at once; what was queued before has had its turn.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(told, 1);
}

TEST(WindowSettleWatcherTest, GivesUpAtItsBoundOnAScreenThatNeverSettles) {
    ChangingWindow screen(-1);
    auto* watcher = new WindowSettleWatcher(&screen.window, 300);
    std::optional<bool> quiet;
    QObject::connect(watcher, &WindowSettleWatcher::settled,
                     [&](bool wasQuiet) { quiet = wasQuiet; });
    ASSERT_TRUE(waitFor([&] { return quiet.has_value(); }));
    EXPECT_FALSE(*quiet);
}

TEST(WindowSettleWatcherTest, TheFirstCompleteFrameFollowsTheLastChangeAndWhatWasPending) {
    // Two phases of ten ticks, then repaints alone (as a fade) until the bound runs out: in one
    // phase the label's text changes, in the other the label only repaints while something is
    // pending. The first complete frame comes after both, in either order.
    for (const bool changesFirst : {true, false}) {
        SCOPED_TRACE(changesFirst ? "changes, then pending" : "pending, then changes");
        QWidget window;
        window.resize(375, 667);
        auto* label = new QLabel(u"start"_qs, &window);
        window.show();
        int tick = 0;
        bool pending = false;
        std::chrono::system_clock::time_point phasesEnded;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++tick;
            const bool changing = changesFirst ? tick <= 10 : tick > 10 && tick <= 20;
            pending = changesFirst ? tick > 10 && tick < 20 : tick < 10;
            if (changing)
                label->setText(QString::number(tick));
            else
                label->update();
            if (tick == 20)
                phasesEnded = std::chrono::system_clock::now();
        });
        ticker.start(5);
        auto* watcher = new WindowSettleWatcher(&window, 1000);
        watcher->setPendingContent([&] { return pending; });
        std::optional<bool> quiet;
        QObject::connect(watcher, &WindowSettleWatcher::settled,
                         [&](bool wasQuiet) { quiet = wasQuiet; });
        ASSERT_TRUE(waitFor([&] { return quiet.has_value(); }));
        EXPECT_FALSE(*quiet); // the repaints never stopped
        ASSERT_GE(tick, 20);
        const auto complete = watcher->completeFrameTime();
        ASSERT_TRUE(complete && watcher->settledTime());
        EXPECT_GE(*complete, phasesEnded);
        EXPECT_LE(*complete, *watcher->settledTime());
    }
}

} // namespace
