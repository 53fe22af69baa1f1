// The follow buttons of call-to-action cards and carousels: a look read from the stored channel
// every time, the not-following look for any item that names no stored channel, and only a
// spinner while loading.
#include "Views/FollowChannelCarouselButton.h"
#include "Views/FollowSingleChannelButton.h"

#include "Extensions/ColorPalette.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/ChannelBanner/ChannelBannerFollowButton.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "tests/support/TemporaryContainer.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// The subject id goes in as the text given, so ids that are not numbers, such as "abc", can reach
// the buttons through the same JSON parsing as valid ones.
std::shared_ptr<ZRFeedCallToActionItem> followItem(const char* subject) {
    return ZRFeedCallToActionItem::fromJSON(QJsonObject{{u"subject_id"_qs, QLatin1String(subject)},
                                                        {u"subtype"_qs, u"channel_follow"_qs},
                                                        {u"buttons"_qs, QJsonArray{}}});
}

class FollowChannelButtonsTest : public testsupport::ContainerTest {
protected:
    // Storage has to be configured before the first write. Every test then starts with channel 5
    // stored and not followed.
    void SetUp() override {
        Storage::shared().configureMigration();
        storeChannel(false);
    }
    // The id is 5 on each call, so a second call changes the state of the same channel rather than
    // adding another one.
    static void storeChannel(bool following) {
        ChannelDecodable channel;
        channel.id = StringlyTypedId{5};
        channel.name = u"Sales"_qs;
        channel.following = following;
        Storage::shared().storeChannels({channel});
    }
    // Names the icon by comparing its pixels with the two known images. No image gives an empty
    // string, and an image that matches neither gives "other", so a wrong icon is told apart from
    // a missing one.
    static QString imageName(const ui::Button& button) {
        const QImage shown = button.image(ui::ControlState::Normal).toQImage();
        if (shown.isNull())
            return {};
        for (const QString& name : {u"channel-follow-icon"_qs, u"channel-following-icon"_qs}) {
            if (ui::Image::named(name).toQImage() == shown)
                return name;
        }
        return u"other"_qs;
    }
};

TEST_F(FollowChannelButtonsTest, ItemsThatNameNoStoredChannelShowTheFollowLook) {
    // The cases are no item at all, an id without digits, an id with digits and then a letter, a
    // number that no stored channel has, and channel 5, which is stored but not followed. The last
    // one reaches the follow look through the store rather than through the fallback.
    for (const std::shared_ptr<ZRFeedCallToActionItem>& item :
         {std::shared_ptr<ZRFeedCallToActionItem>(), followItem("abc"), followItem("12a"),
          followItem("99"), followItem("5")}) {
        // New buttons for each item, so a look left over from the item before cannot satisfy the
        // checks.
        FollowChannelCarouselButton carousel;
        FollowSingleChannelButton single;
        carousel.setAction(item);
        single.setAction(item);
        EXPECT_FALSE(carousel.isFollowing());
        EXPECT_EQ(imageName(carousel), u"channel-follow-icon"_qs);
        EXPECT_EQ(carousel.tintColor(), ui::Color::white(1));
        EXPECT_EQ(single.currentTitle(), u"FOLLOW"_qs);
        EXPECT_EQ(imageName(single), u"channel-follow-icon"_qs);
    }
}

TEST_F(FollowChannelButtonsTest, TheLookFollowsTheStoreAndLoadingShowsOnlyTheSpinner) {
    FollowChannelCarouselButton carousel;
    FollowSingleChannelButton single;
    carousel.setAction(followItem("5"));
    single.setAction(followItem("5"));
    carousel.setLoading(true);
    single.setLoading(true);
    // The empty name means that the button has no image at all; an unexpected image would read as
    // "other".
    EXPECT_EQ(imageName(carousel), u""_qs);
    EXPECT_EQ(imageName(single), u""_qs);
    EXPECT_EQ(single.currentTitle(), u""_qs);
    EXPECT_TRUE(single.loader()->isAnimating());
    EXPECT_FALSE(single.isUserInteractionEnabled());

    // The request succeeded: the store says following, and the end of loading reads it.
    storeChannel(true);
    // The items are not set again after the store changed, so the new look can only come from a
    // read made when loading ends.
    carousel.setLoading(false);
    single.setLoading(false);
    EXPECT_TRUE(carousel.isFollowing());
    EXPECT_EQ(imageName(carousel), u"channel-following-icon"_qs);
    EXPECT_EQ(carousel.tintColor(), ColorPalette::followGreen);
    EXPECT_EQ(single.currentTitle(), u"FOLLOWING"_qs);
    EXPECT_EQ(imageName(single), u"channel-following-icon"_qs);
    EXPECT_FALSE(single.loader()->isAnimating());

    // A failed unfollow changes nothing stored: the following look comes back.
    single.setLoading(true);
    single.setLoading(false);
    EXPECT_EQ(single.currentTitle(), u"FOLLOWING"_qs);
}

// The buttons that name the follow action in words show their icon after the title.
TEST_F(FollowChannelButtonsTest, TitledButtonsShowTheIconAfterTheTitle) {
    FollowSingleChannelButton single;
    single.setAction(followItem("5"));
    ChannelBannerFollowButton banner(false);
    banner.setIsFollowing(false);
    const struct {
        const char* name;
        ui::View* host;
        ui::Button* button;
    } buttons[] = {{"single channel", &single, &single}, {"banner", &banner, banner.button()}};
    for (const auto& shown : buttons) {
        SCOPED_TRACE(shown.name);
        // The frame goes to the host, because the banner's button is placed by the banner's own
        // layout. For the single button, host and button are the same object.
        shown.host->setFrame(QRectF(0, 0, 200, 40));
        shown.host->layoutIfNeeded();
        const QRectF title = shown.button->titleLabel()->frame();
        const QRectF icon = shown.button->imageView()->frame();
        // Both parts must have a width first: with an empty title or icon, the comparison of their
        // edges would say nothing about the order.
        ASSERT_GT(title.width(), 0);
        ASSERT_GT(icon.width(), 0);
        EXPECT_GT(icon.left(), title.right());
    }
}

} // namespace
