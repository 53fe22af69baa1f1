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
#include <QWindow>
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
    // Two phases of ten steps, each step painting the label at once: in one phase the label
    // is resized first (a change of content), in the other it only repaints while something is
    // pending. The first complete frame comes after both, in either order. The steps run in
    // one go, so no frame can go by between them however slow the machine.
    for (const bool changesFirst : {true, false}) {
        SCOPED_TRACE(changesFirst ? "changes, then pending" : "pending, then changes");
        QWidget window;
        window.resize(375, 667);
        auto* label = new QLabel(u"start"_qs, &window);
        window.show();
        ASSERT_TRUE(
            waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        bool pending = false;
        auto* watcher = new WindowSettleWatcher(&window);
        watcher->setPendingContent([&] { return pending; });
        std::optional<bool> quiet;
        QObject::connect(watcher, &WindowSettleWatcher::settled,
                         [&](bool wasQuiet) { quiet = wasQuiet; });
        std::chrono::system_clock::time_point lastStep;
        for (int step = 1; step <= 20; ++step) {
            if (step == 20)
                lastStep = std::chrono::system_clock::now();
            pending = changesFirst ? step > 10 && step < 20 : step < 10;
            if (changesFirst ? step <= 10 : step > 10)
                label->resize(40 + step, 20);
            label->repaint();
        }
        ASSERT_TRUE(waitFor([&] { return quiet.has_value(); }));
        const auto complete = watcher->completeFrameTime();
        ASSERT_TRUE(complete && watcher->settledTime());
        EXPECT_GE(*complete, lastStep);
        EXPECT_LE(*complete, *watcher->settledTime());
    }
}

} // namespace
