// The toast and bottom banner views on their own: the banner's layout with and without its
// Retry column, its self-removal, and renders of both as PNG files.
#include "AlertTestSupport.h"

#include "Views/FloatingAlertView.h"
#include "Views/ZRBannerAlertView.h"
#include "Views/ZRStatusAlertController.h"

#include "platform/ui/LayoutConstraint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using ferrolin::ZRBannerAlertView;

namespace {

// A banner pinned to the bottom of a 375-point-wide window, as the presenter leaves it.
QPointer<ZRBannerAlertView> placeBanner(ui::Window& window, ZRBannerAlertView::RetryHandler retry) {
    // The banner is a raw `new` handed to the window as a subview. The QPointer returned lets a
    // caller still ask whether the banner lives after it has removed itself.
    auto* banner = new ZRBannerAlertView(std::move(retry));
    window.addSubview(banner);
    // Both vertical constraints are stored on the banner, but the top one is left out of the
    // activate list below. It ties the banner's top to the window's bottom edge, so with both
    // active the banner would have no height.
    banner->snpConstraints().top = banner->topAnchor().constraintEqualTo(window.bottomAnchor());
    banner->snpConstraints().bottom =
        banner->bottomAnchor().constraintEqualTo(window.bottomAnchor());
    ui::LayoutConstraint::activate({
        banner->leftAnchor().constraintEqualTo(window.leftAnchor()),
        banner->rightAnchor().constraintEqualTo(window.rightAnchor()),
        banner->snpConstraints().bottom,
    });
    window.layoutIfNeeded();
    return banner;
}

TEST(BannerAlertViewTest, TextKeepsClearOfTheRetryColumnWithOrWithoutTheButton) {
    for (const bool withRetry : {false, true}) {
        SCOPED_TRACE(withRetry ? "with retry" : "without retry");
        ui::Window window;
        auto banner = placeBanner(window, withRetry ? [] {} : ZRBannerAlertView::RetryHandler());
        banner->textLabel()->setText("Offline");
        window.layoutIfNeeded();
        EXPECT_EQ(banner->retryButton()->isHidden(), !withRetry);
        EXPECT_EQ(banner->textLabel()->frame().left(), 16);
        // Checked in both rounds: on a window 375 wide the text ends at 375 - 112 = 263 and is 247
        // wide, even with the button hidden. The button's 80 points are part of those 112.
        EXPECT_EQ(banner->frame().width() - banner->textLabel()->frame().right(), 112);
        EXPECT_EQ(banner->retryButton()->frame().width(), 80);
        EXPECT_EQ(banner->frame().height(), 60);
        EXPECT_EQ(banner->frame().bottom(), window.bounds().height());
    }
}

TEST(BannerAlertViewTest, LongMessageGrowsTheBanner) {
    ui::Window window;
    auto banner = placeBanner(window, {});
    banner->textLabel()->setText(QString("The service could not be reached. ").repeated(8));
    window.layoutIfNeeded();
    EXPECT_GT(banner->frame().height(), 60);
    EXPECT_EQ(banner->frame().bottom(), window.bounds().height());
    EXPECT_FALSE(banner->textLabel()->isTruncated());
}

TEST(BannerAlertViewTest, HideCallsItsCompletionAndRemovesTheBannerEvenWhenCutShort) {
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "finished");
        alerttest::ImmediateAnimations immediate;
        ui::Window window;
        window.makeKeyAndVisible();
        auto banner = placeBanner(window, {});
        int completions = 0;
        // Overrides the guard above for the hide. In the cut-short round the animation must still
        // be running when removeAllAnimations is called, or nothing would be cut short. The
        // guard's destructor sets the flag back to false in either round.
        ui::setAnimationsCompleteImmediately(!cutShort);
        banner->hide(0, [&] { ++completions; });
        if (cutShort)
            banner->removeAllAnimations();
        alerttest::settle();
        // Exactly one: a hide that is cut short must neither lose its completion nor run it twice.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(banner);
    }
}

TEST(AlertRenderTest, ToastAndBannerRenderAtTheirSizes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    ui::Window window;
    window.makeKeyAndVisible();
    // Declared after the window and the held work, so it is destroyed before them.
    ferrolin::ZRStatusAlertController presenter(held.scheduler());

    presenter.showFloatingAlert("Your post has been submitted!");
    presenter.showBottomAlert(std::nullopt, [] {});
    alerttest::settle();
    window.layoutIfNeeded();

    const QImage toast =
        alerttest::renderToPng(*presenter.floatingAlertView(), QDir(folder.path()), "toast.png");
    // The size read back is in device pixels, so 295 x 50 holds at a display scale of 1. A failed
    // save gives a null image, which fails here too.
    EXPECT_EQ(toast.size(), QSize(295, 50));
    EXPECT_GT(alerttest::pixelsUnlikeCorner(toast), 200);

    ASSERT_TRUE(presenter.bottomAlertView());
    const QImage banner =
        alerttest::renderToPng(*presenter.bottomAlertView(), QDir(folder.path()), "banner.png");
    EXPECT_EQ(banner.width(), 375);
    EXPECT_GE(banner.height(), 60);
    EXPECT_EQ(banner.height(), qRound(presenter.bottomAlertView()->frame().height()));
    EXPECT_GT(alerttest::pixelsUnlikeCorner(banner), 200);
}

} // namespace
