// The status alert presenter in a real offscreen key window: which toast it shows for which
// outcome, its fixed timing, the bottom banner with and without Retry, and that every way a
// banner can end frees the presenter for the next one.
#include "AlertTestSupport.h"

#include "Views/ZRStatusAlertController.h"

#include "platform/ui/Application.h"

#include "tests/support/Tap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using ferrolin::ZRAPIError;
using ferrolin::ZRStatusAlertController;

namespace {

// Drives the status alert presenter against a live offscreen window and checks its two independent
// channels, the floating toast and the bottom banner. Delayed work goes through a scheduler that
// holds it until a test calls runAll, while animations are switched to complete at once; settle
// then lets pending events run. A request made while its channel is busy is dropped, so the tests
// end one presentation before expecting another. The last two tests do without the fixture,
// because its constructor already supplies a key window.
ZRAPIError errorWith(const QString& title, int code) {
    const QJsonObject error{{"title", title}, {"code", code}};
    return ZRAPIError(QJsonObject{{"errors", QJsonArray{error}}});
}

// Member order matters: presenter is built from held's scheduler, so held must be declared first,
// and presenter is also destroyed before the window and the scheduler it uses.
class StatusAlertTest : public ::testing::Test {
protected:
    // The 375 x 812 size is what the expected frames below are worked out from.
    StatusAlertTest() : window(QSizeF(375, 812)), presenter(held.scheduler()) {
        window.makeKeyAndVisible();
    }

    /// The toast's text while it is in the window, empty otherwise.
    QString toastText() {
        // The toast view outlives its display, so being in the window, not existing, is what tells
        // that it is shown.
        auto* toast = presenter.floatingAlertView();
        return toast->superview() == &window ? toast->messageLabel()->text() : QString();
    }

    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    ui::Window window;
    ZRStatusAlertController presenter;
};

TEST_F(StatusAlertTest, ErrorToastsFollowTheOutcome) {
    struct Case {
        const char* name;
        std::optional<ZRAPIError> error;
        QString shown;
    };
    // An empty title, a title that is markup and a missing error share one fallback text; only the
    // cancelled request shows nothing, so its expected text is never compared.
    const std::vector<Case> cases = {
        {"cancelled request", errorWith("Cancelled", ZRAPIError::cancelledCode), {}},
        {"server message", errorWith("Your session has ended", 401), "Your session has ended"},
        {"empty server title", errorWith("", 500), "There was a problem. Please try again."},
        {"markup for a title", errorWith("<html><body>Not Found</body></html>", 404),
         "There was a problem. Please try again."},
        {"no error", std::nullopt, "There was a problem. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new presenter for each case, since one still showing the previous toast would drop the
        // next request.
        ZRStatusAlertController fresh(held.scheduler());
        fresh.showError(c.error);
        // The check on c.error comes first because the last case holds no error to ask.
        const bool cancelled = c.error && c.error->cancelled();
        EXPECT_EQ(fresh.floatingAnimating(), !cancelled);
        EXPECT_EQ(fresh.floatingAlertView()->superview() == &window, !cancelled);
        if (!cancelled) {
            EXPECT_EQ(fresh.floatingAlertView()->messageLabel()->text(), c.shown);
        }
        // The scheduler is shared by the cases, so the pending dismissal is discarded before its
        // presenter goes out of scope.
        held.tasks.clear();
    }
}

TEST_F(StatusAlertTest, SubmissionResultsAreToasts) {
    // Calling through the base reference checks the reports as a caller that knows only the
    // handler interface would make them.
    ferrolin::SubmissionResultHandler& handler = presenter;
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { handler.showSubmissionSuccess(); }, "Your post has been submitted!"},
        {[&] { handler.showVideoUploadStarted(); },
         "Video upload in progress. Scroll to see more details"},
        {[&] { handler.showSubmissionError(std::nullopt); },
         "There was a problem. Please try again."},
    };
    for (const auto& [report, text] : cases) {
        report();
        EXPECT_EQ(toastText(), text);
        // The toast has to end here, or the next report would be dropped and the old text found
        // again.
        held.runAll();
        alerttest::settle();
        EXPECT_FALSE(presenter.floatingAnimating());
    }
}

TEST_F(StatusAlertTest, ToastHasFixedPlaceAndTimingAndDropsRequestsWhileShowing) {
    presenter.showFloatingAlert("First", 10.0);
    alerttest::settle();
    auto* toast = presenter.floatingAlertView();
    // On a 375 x 812 window the width is 375 - 2 * 40 = 295 and the top is 812 - 110 = 702, which
    // leaves 60 points under the 50-point toast.
    EXPECT_EQ(toast->frame(), QRectF(40, 702, 295, 50));
    EXPECT_EQ(toast->alpha(), 1.0);
    // The hold ends 4.0 s after placing, whatever duration was asked for.
    EXPECT_EQ(held.delays(), std::vector<double>{4.0});

    presenter.showFloatingAlert("Second");
    EXPECT_EQ(toastText(), "First");
    // A second task would mean that the dropped request had still scheduled a dismissal of its
    // own.
    EXPECT_EQ(held.tasks.size(), 1u);

    held.runAll();
    alerttest::settle();
    EXPECT_EQ(toast->superview(), nullptr);
    EXPECT_FALSE(presenter.floatingAnimating());
    EXPECT_EQ(toastText(), ""); // the dropped message never comes back

    presenter.showFloatingAlert("Third");
    EXPECT_EQ(toastText(), "Third");
}

TEST_F(StatusAlertTest, BannerWithoutRetrySlidesUpThenOutByItself) {
    presenter.showBottomAlert(errorWith("Could not load the program", 500));
    // QPointer turns null when the view is deleted, which lets the test see the deletion without
    // touching a dangling pointer.
    QPointer<ferrolin::ZRBannerAlertView> banner = presenter.bottomAlertView();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(presenter.bottomAnimating());
    EXPECT_EQ(banner->textLabel()->text(), "Could not load the program");
    EXPECT_TRUE(banner->retryButton()->isHidden());
    // The frame is only meaningful once layout has run. QRectF's bottom is y + height, so 812
    // means flush with the window's lower edge.
    window.layoutIfNeeded();
    EXPECT_EQ(banner->frame().bottom(), 812);
    EXPECT_EQ(banner->frame().width(), 375);
    EXPECT_GE(banner->frame().height(), 60);

    // Dropped while the first is presented.
    presenter.showBottomAlert(std::nullopt);
    // The same view is still current, so the second request neither replaced nor restarted it.
    EXPECT_EQ(presenter.bottomAlertView(), banner);

    alerttest::settle(); // slide-in ends, the 4.0 s hold and the slide-out run at once here
    EXPECT_FALSE(presenter.bottomAnimating());
    EXPECT_FALSE(banner); // gone from the window and deleted

    // Being shown at all proves the presenter was freed. Without an error the banner has its own
    // network text, not the toast's fallback.
    presenter.showBottomAlert(std::nullopt);
    ASSERT_TRUE(presenter.bottomAlertView());
    EXPECT_EQ(presenter.bottomAlertView()->textLabel()->text(),
              "Network error. Check your network connection.");
}

TEST_F(StatusAlertTest, BannerWithRetryStaysUntilRetryIsPressed) {
    int retries = 0;
    bool presenterFreeDuringRetry = false;
    presenter.showBottomAlert(std::nullopt, [&] {
        ++retries;
        // Read inside the callback: the presenter must be free before it calls Retry, or a banner
        // shown from the callback would be dropped as a duplicate.
        presenterFreeDuringRetry = !presenter.bottomAnimating();
    });
    alerttest::settle();
    QPointer<ferrolin::ZRBannerAlertView> banner = presenter.bottomAlertView();
    ASSERT_TRUE(banner);
    // Passing a callback is what keeps the banner up: the same settle call ends a banner without
    // one.
    EXPECT_TRUE(presenter.bottomAnimating());
    EXPECT_FALSE(banner->retryButton()->isHidden());
    EXPECT_EQ(banner->retryButton()->title(), "RETRY");
    EXPECT_EQ(banner->frame().bottom(), 812);

    testsupport::tap(window, *banner->retryButton());
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(presenterFreeDuringRetry);
    // The callback is checked before this call; the removal and deletion of the banner are checked
    // after it.
    alerttest::settle();
    EXPECT_FALSE(banner);
}

TEST_F(StatusAlertTest, HideBottomAlertEndsABannerAndDoesNothingWithoutOne) {
    // With no banner up, the call must not leave the presenter marked as busy.
    presenter.hideBottomAlert();
    EXPECT_FALSE(presenter.bottomAnimating());

    presenter.showBottomAlert(std::nullopt, [] {});
    alerttest::settle();
    QPointer<ferrolin::ZRBannerAlertView> banner = presenter.bottomAlertView();
    presenter.hideBottomAlert();
    alerttest::settle();
    EXPECT_FALSE(banner);
    EXPECT_FALSE(presenter.bottomAnimating());
}

TEST_F(StatusAlertTest, InterruptedAnimationsDoNotBlockTheNextBanner) {
    // Completion at once is turned off so that a slide is really under way when it is interrupted,
    // and on again before settle so that the rest of the presentation finishes without waiting.
    ui::setAnimationsCompleteImmediately(false);
    // A slide-in cut short: the banner still ends its presentation by itself.
    presenter.showBottomAlert(std::nullopt);
    QPointer<ferrolin::ZRBannerAlertView> first = presenter.bottomAlertView();
    ASSERT_TRUE(first);
    first->removeAllAnimations();
    ui::setAnimationsCompleteImmediately(true);
    alerttest::settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(presenter.bottomAnimating());

    // A slide-out cut short.
    presenter.showBottomAlert(std::nullopt, [] {});
    alerttest::settle();
    QPointer<ferrolin::ZRBannerAlertView> second = presenter.bottomAlertView();
    ASSERT_TRUE(second);
    ui::setAnimationsCompleteImmediately(false);
    presenter.hideBottomAlert();
    second->removeAllAnimations();
    ui::setAnimationsCompleteImmediately(true);
    alerttest::settle();
    EXPECT_FALSE(second);
    EXPECT_FALSE(presenter.bottomAnimating());

    // A banner taken out of the window while it slides in.
    ui::setAnimationsCompleteImmediately(false);
    presenter.showBottomAlert(std::nullopt, [] {});
    QPointer<ferrolin::ZRBannerAlertView> third = presenter.bottomAlertView();
    ASSERT_TRUE(third);
    third->removeFromSuperview();
    // Once out of its superview the view has no owner to delete it, so the test does. With a Retry
    // callback it would not time out either; its loss alone has to free the presenter.
    delete third.data();
    ui::setAnimationsCompleteImmediately(true);
    alerttest::settle();
    EXPECT_FALSE(presenter.bottomAnimating());

    presenter.showBottomAlert(std::nullopt);
    EXPECT_TRUE(presenter.bottomAlertView());
}

TEST(StatusAlertWithoutWindowsTest, ToastWaitsForAWindowAndFitsTheLastOne) {
    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    // The test relies on earlier tests having destroyed their windows.
    ASSERT_TRUE(ui::Application::shared().windows().empty());
    ZRStatusAlertController presenter(held.scheduler());
    presenter.showFloatingAlert("Hello");
    // A request with no window leaves nothing busy and nothing scheduled, so the same request
    // succeeds once a window exists.
    EXPECT_FALSE(presenter.floatingAnimating());
    EXPECT_TRUE(held.tasks.empty());

    ui::Window first;
    ui::Window last(QSizeF(320, 480));
    presenter.showFloatingAlert("Hello");
    // Neither window was made key: the toast takes the last one. Its frame follows that window's
    // size, 320 - 80 = 240 wide and 480 - 110 = 370 from the top.
    EXPECT_EQ(presenter.floatingAlertView()->superview(), &last);
    EXPECT_EQ(presenter.floatingAlertView()->frame(), QRectF(40, 370, 240, 50));
}

TEST(StatusAlertWithoutWindowsTest, BannerWarnsAndALaterKeyWindowGetsIt) {
    alerttest::ImmediateAnimations immediate;
    ASSERT_EQ(ui::Application::shared().keyWindow(), nullptr);
    ZRStatusAlertController presenter;
    // Captures standard output around the call alone; the comparison is exact, including the line
    // break.
    testing::internal::CaptureStdout();
    presenter.showBottomAlert(std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: attempt to present alert from bottom without keyWindow!\n");
    EXPECT_FALSE(presenter.bottomAnimating());

    ui::Window window;
    window.makeKeyAndVisible();
    presenter.showBottomAlert(std::nullopt);
    // No settle has run yet, so the banner is still up although animations complete at once.
    EXPECT_TRUE(presenter.bottomAnimating());
    ASSERT_TRUE(presenter.bottomAlertView());
    EXPECT_EQ(presenter.bottomAlertView()->superview(), &window);
}

} // namespace
