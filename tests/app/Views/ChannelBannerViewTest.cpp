// The channel banner: how it collapses with the feed's offset, its loading look, where touches
// go, and what its view model takes from the channel and the feed.
#include "Views/ChannelBanner/ChannelBannerView.h"

#include "Models/ZRFeedContentItem.h"
#include "Views/ChannelBanner/ChannelBannerFollowButton.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Checks a channel banner that shares a 375 by 667 page with a table, both built afresh by the
// fixture's SetUp. The tests drive the banner through update, setViewModel and setLoading, then
// read back its labels, alphas, enabled states and hit tests. One test builds view models alone,
// to see which feed item gives the background. The channel is the same each time except for its
// follow state.
Channel bannerChannel(bool following) {
    return Channel(5, 1, u"Sales"_qs, u"Deals and wins."_qs, std::nullopt, std::nullopt, following,
                   false, 3);
}

class RecordingBannerOwner : public ChannelBannerViewDelegate {
public:
    void channelBannerViewDidTapBack(ChannelBannerView*) override { ++backs; }
    void channelBannerViewDidTapFollow(ChannelBannerView*, bool fromNavigationBar) override {
        follows.push_back(fromNavigationBar);
    }
    int backs = 0;
    // One entry per follow tap, in order of arrival; true means the tap was reported as coming
    // from the navigation bar.
    std::vector<bool> follows;
};

class ChannelBannerViewTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        page = std::make_unique<ui::View>(QRectF(0, 0, 375, 667));
        table = new ui::TableView(QRectF(0, 0, 375, 667));
        page->addSubview(table);
        // Starts with an unfollowed channel and no feed content. The banner is also handed the
        // table, which is where the touches it does not take end up.
        banner = new ChannelBannerView(ChannelBannerViewModel(bannerChannel(false), std::nullopt),
                                       owner, table);
        page->addSubview(banner);
        page->layoutIfNeeded();
    }
    std::unique_ptr<ui::View> page;
    ui::TableView* table;
    ChannelBannerView* banner;
    // Initialised with the fixture object, so it already exists when SetUp passes it to the
    // banner.
    std::shared_ptr<RecordingBannerOwner> owner = std::make_shared<RecordingBannerOwner>();
};

TEST_F(ChannelBannerViewTest, CollapsesWithTheFeedOffset) {
    // y is the feed's vertical offset, negative while the header is open. progress runs from 1
    // (fully open) to 0 (collapsed).
    struct Case {
        double y, height, progress;
        bool largeEnabled, smallEnabled;
    };
    const double collapsed = ChannelBannerView::Constants::collapsedHeight;
    // The distance the banner can shrink, from its full height of 227. Taking the collapsed height
    // from the view's constants keeps the cases below valid if that constant changes.
    const double range = 227 - collapsed;
    // The expected height is -y held between collapsed and 227, and progress is (height -
    // collapsed) / range. So y = -400 would give 400 but stays at 227, and y = 120 stays at
    // collapsed. The cases at 0.29 and 0.71 pin the follow buttons' switch-over: at 0.29 only the
    // small one is enabled, at 0.5 both are, at 0.71 only the large one.
    for (const Case& c : {
             Case{-227, 227, 1, true, false},
             Case{-400, 227, 1, true, false}, // pulled down: never taller
             Case{0, collapsed, 0, false, true},
             Case{120, collapsed, 0, false, true},
             Case{-(collapsed + range / 2), collapsed + range / 2, 0.5, true, true},
             Case{-(collapsed + 0.29 * range), collapsed + 0.29 * range, 0.29, false, true},
             Case{-(collapsed + 0.71 * range), collapsed + 0.71 * range, 0.71, true, false},
         }) {
        banner->update(QPointF(0, c.y));
        SCOPED_TRACE(c.y);
        EXPECT_DOUBLE_EQ(banner->heightConstant(), c.height);
        EXPECT_NEAR(banner->contentContainer()->alpha(), c.progress, 1e-9);
        EXPECT_NEAR(banner->followButtonContainer()->alpha(), c.progress, 1e-9);
        EXPECT_NEAR(banner->navigationContainer()->alpha(), 1 - c.progress, 1e-9);
        // The shadow never fades out: it goes from 0.85 when open to 1 when collapsed, and is
        // 0.925 halfway.
        EXPECT_NEAR(banner->backgroundShadowView()->alpha(), 0.85 + 0.15 * (1 - c.progress), 1e-9);
        EXPECT_EQ(banner->followButton()->isEnabled(), c.largeEnabled);
        EXPECT_EQ(banner->navigationFollowButton()->isEnabled(), c.smallEnabled);
        // The back button must work at every offset, so it is checked in each case and takes no
        // part in the fade.
        EXPECT_TRUE(banner->backButton()->isEnabled());
        EXPECT_EQ(banner->backButton()->alpha(), 1);
    }
}

TEST_F(ChannelBannerViewTest, ShowsTheChannelAndItsFollowState) {
    EXPECT_EQ(banner->titleLabel()->text(), u"Sales"_qs);
    EXPECT_EQ(banner->navigationTitleLabel()->text(), u"Sales"_qs);
    EXPECT_EQ(banner->descriptionLabel()->text(), u"Deals and wins."_qs);
    EXPECT_EQ(banner->backButton()->currentTitle(), u"Back"_qs);
    EXPECT_EQ(banner->followButton()->button()->currentTitle(), u"FOLLOW"_qs);
    // The same banner gets a new view model, so this also proves that the old texts are replaced.
    banner->setViewModel(ChannelBannerViewModel(bannerChannel(true), std::nullopt));
    EXPECT_EQ(banner->followButton()->button()->currentTitle(), u"FOLLOWING"_qs);
    EXPECT_EQ(banner->viewModel().navigationFollowImageName(), u"channel-following-icon"_qs);
    // Without a channel: empty texts, not following.
    banner->setViewModel(ChannelBannerViewModel(std::nullopt, std::nullopt));
    EXPECT_EQ(banner->titleLabel()->text(), u""_qs);
    EXPECT_EQ(banner->followButton()->button()->currentTitle(), u"FOLLOW"_qs);
    EXPECT_EQ(banner->viewModel().navigationFollowImageName(), u"channel-follow-icon"_qs);
}

TEST_F(ChannelBannerViewTest, TheBackgroundComesFromTheFourthContentItem) {
    auto content = [](const char* image) {
        auto item = std::make_shared<ZRFeedContentItem>(QJsonObject{});
        item->backgroundImageUrl = QUrl(QString::fromLatin1(image));
        return std::static_pointer_cast<ZRFeedItem>(item);
    };
    // Three items are one short of the fourth place, so there is no background, even though each
    // of them has an image.
    std::vector<std::shared_ptr<ZRFeedItem>> items{content("https://a/1"), content("https://a/2"),
                                                   content("https://a/3")};
    EXPECT_FALSE(ChannelBannerViewModel(bannerChannel(false), items).backgroundImageUrl);
    items.push_back(content("https://a/4"));
    EXPECT_EQ(ChannelBannerViewModel(bannerChannel(false), items).backgroundImageUrl,
              QUrl(u"https://a/4"_qs));
    // A plain ZRFeedItem in fourth place gives no background either; the view model does not fall
    // back to the images of the first three.
    items[3] = std::make_shared<ZRFeedItem>(QJsonObject{});
    EXPECT_FALSE(ChannelBannerViewModel(bannerChannel(false), items).backgroundImageUrl);
}

TEST_F(ChannelBannerViewTest, TheLoadingLookHidesBothFollowButtonsBehindSpinners) {
    banner->setLoading(true);
    EXPECT_EQ(banner->followButton()->alpha(), 0);
    EXPECT_EQ(banner->navigationFollowButton()->alpha(), 0);
    // Alpha 0 alone is not relied on to stop taps: interaction has to be off as well while
    // loading.
    EXPECT_FALSE(banner->followButton()->isUserInteractionEnabled());
    EXPECT_TRUE(banner->followButtonSpinner()->isAnimating());
    EXPECT_TRUE(banner->navigationFollowButtonSpinner()->isAnimating());
    // Leaving the loading look must undo it, or the follow buttons would stay invisible.
    banner->setLoading(false);
    EXPECT_EQ(banner->followButton()->alpha(), 1);
    EXPECT_EQ(banner->navigationFollowButton()->alpha(), 1);
    EXPECT_FALSE(banner->followButtonSpinner()->isAnimating());
}

TEST_F(ChannelBannerViewTest, TouchesAwayFromEnabledButtonsReachTheFeed) {
    // Offset -227 opens the banner fully, which enables the large follow button and disables the
    // small one. The layout pass comes next because the points below are taken from the buttons'
    // frames and bounds.
    banner->update(QPointF(0, -227));
    page->layoutIfNeeded();
    // The middle of the header, away from every button.
    EXPECT_EQ(banner->hitTest(QPointF(187, 100)), table);
    const QPointF back = banner->backButton()->frame().center();
    ui::View* hit = banner->hitTest(back);
    ASSERT_TRUE(hit);
    // The hit may be the button itself or a view inside it; both count as the back button.
    EXPECT_TRUE(hit == banner->backButton() || hit->isDescendantOf(banner->backButton()));
    // The small follow button is disabled while expanded: its touches reach the feed.
    const QPointF small = banner->navigationFollowButton()->convertTo(
        banner->navigationFollowButton()->bounds().center(), banner);
    EXPECT_EQ(banner->hitTest(small), table);
    // y = 400 lies below the open banner's 227, so the banner claims nothing there, not even on
    // the table's behalf.
    EXPECT_EQ(banner->hitTest(QPointF(187, 400)), nullptr);
}

} // namespace
