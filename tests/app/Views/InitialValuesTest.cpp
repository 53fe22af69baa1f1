// The values that new instances start from, before anything is set on them.
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRFeedItem.h"
#include "Views/BouncyImageView.h"
#include "Views/CrossfadeAnimationController.h"
#include "Views/InAppNotificationView.h"
#include "Views/KeyboardLayoutConstraint.h"
#include "Views/ModalPresentationAnimationController.h"
#include "Views/ModalTransitionDelegate.h"
#include "Views/PassthroughNavigationBar.h"
#include "Views/XToTextButton.h"
#include "Views/ZRButton.h"
#include "Views/ZRPickerControllerViewController.h"
#include "Views/ZRStatusAlertController.h"
#include "Views/ZRStatusBarAlertView.h"

#include "platform/sdk/QueuedAnalyticsClient.h"
#include "tests/support/TemporaryContainer.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

/// One initial value: what it is, what a new instance holds, what it should hold.
struct Initial {
    // Streamed into the failure message, since all rows share one EXPECT_EQ and its line number
    // would not tell them apart.
    const char* what;
    QVariant actual;
    QVariant expected;
};

// Checks each row with EXPECT_EQ, which does not stop at a failure, so one run reports all the
// wrong values. Both sides are QVariant, which is why the callers cast enums and pointers to int
// or bool before they put them in a row.
void expectInitialValues(const std::vector<Initial>& values) {
    for (const Initial& value : values)
        EXPECT_EQ(value.actual, value.expected) << value.what;
}

// Needs its own name because GoogleTest does not let TEST and TEST_F share a suite name, and
// InitialValuesTest below is used with plain TEST.
class InitialServiceValuesTest : public testsupport::ContainerTest {};

} // namespace

TEST(InitialValuesTest, NewErrorsAndRecordsStartEmpty) {
    const ZRAPIError error;
    // A new error holds -1, not 0, as its status.
    EXPECT_EQ(error.status(), -1);
    // The flag is unset at first, which is a different state from a stored false.
    EXPECT_FALSE(error.isFatal().has_value());

    // Two instances are made so that the test can also show, further down, that their item lists
    // are not shared.
    ChannelObject first;
    ChannelObject second;
    for (const ChannelObject* channel : {&first, &second}) {
        EXPECT_EQ(channel->id(), 0);
        EXPECT_EQ(channel->index(), 0);
        EXPECT_EQ(channel->followerCount(), 0);
        EXPECT_EQ(channel->name(), "");
        EXPECT_EQ(channel->channelDescription(), "");
        EXPECT_FALSE(channel->backgroundImagePath().has_value());
        EXPECT_FALSE(channel->lastPublishedAt().has_value());
        EXPECT_FALSE(channel->following());
        EXPECT_FALSE(channel->isDefault());
        EXPECT_TRUE(channel->items().isEmpty());
    }
    // Each record has its own list.
    first.items().append(FeedItemObject(7, "{}").object());
    EXPECT_EQ(first.items().count(), 1);
    EXPECT_TRUE(second.items().isEmpty());

    const FeedItemObject item;
    EXPECT_EQ(item.id(), 0);
    EXPECT_EQ(item.likesCount(), 0);
    // The four flags are joined with "or", so a single one that starts as true fails the check.
    EXPECT_FALSE(item.viewed() || item.liked() || item.bookmarked() || item.shared());
    EXPECT_TRUE(item.json().isEmpty());
    EXPECT_EQ(item.sharedSocialNetworks().count(), 0);
}

TEST_F(InitialServiceValuesTest, SessionAndAnalyticsStartFromTheBundleAndFixedNames) {
    // Nothing is configured or signed in before this, so the values read below are those that
    // construction alone gives.
    const SessionCache cache;
    // An unconfigured client ignores the identify call that creation makes.
    const ZRAnalytics analytics(
        std::make_shared<sdk::QueuedAnalyticsClient>(sdk::AnalyticsConfiguration()), {});
    expectInitialValues({
        {"app name", cache.appName().value_or(u"<none>"_qs), u"ferrolin"_qs},
        {"session values",
         bool(cache.sessionId() || cache.program() || cache.assistantBootstrap() ||
              cache.programMembership() || cache.profile() || cache.bootstrapModel() ||
              cache.programsListAPIParams() || cache.authenticationProgram()),
         false},
        {"single sign-on", cache.ssoSession(), false},
        {"prefix", analytics.prefix, u"iOS:"_qs},
        {"advocate", analytics.propertyAdvocateID, u"advocate_id"_qs},
        {"program", analytics.propertyProgramID, u"program_id"_qs},
        {"program name", analytics.propertyProgramName, u"program_title"_qs},
        {"brand", analytics.propertyBrandID, u"brand_id"_qs},
        {"brand name", analytics.propertyBrandName, u"brand_name"_qs},
        {"membership", analytics.propertyProgramMembershipID, u"program_membership_id"_qs},
        {"type", analytics.propertyType, u"type"_qs},
    });
}

TEST(InitialValuesTest, ContentItemsWithoutJSONAreEmptyStates) {
    // An empty JSON object still makes a valid item, of the kind empty_state and with the id -1.
    // This differs from a new FeedItemObject, whose id starts at 0.
    const ZRFeedItem item{QJsonObject()};
    const FeedSourceObject source;
    const FeedItemTrackingProperties tracking;
    // The id is written as qint64(-1) and the kind is cast to int on both sides, so the two
    // variants of a row hold matching types.
    expectInitialValues({
        {"item kind", int(item.type), int(ZRFeedItemType::empty_state)},
        {"item id", item.Id, qint64(-1)},
        {"feed source id", source.id(), QString()},
        {"feed source items", source.items().isEmpty(), true},
        {"tracking source, location or token",
         bool(tracking.feedSource || tracking.customLocation || tracking.deeplinkCampaignToken),
         false},
    });
}

TEST(InitialValuesTest, ToolkitViewsStartAtRest) {
    const XToTextButton xToText;
    const BouncyImageView bouncy;
    const PassthroughNavigationBar bar;
    const ZRButton button;
    const InAppNotificationView notification(u"Hi"_qs, [] {});
    const ZRStatusBarAlertView banner(u"Saved"_qs, ui::Font::system(12), ui::Color::black());
    // These two views only lend their anchors to the constraint below. They are declared before
    // it, so they are destroyed after it.
    ui::View view;
    ui::View superview;
    // The constraint is constructed but never activated, and no keyboard notification is posted,
    // so its three offsets are read at their starting values.
    const KeyboardLayoutConstraint keyboard(view.bottomAnchor(), ui::LayoutRelation::Equal,
                                            superview.bottomAnchor(), 1, 0);
    // The picker's view is not asked for before the check, so its three parts must already exist
    // after construction.
    const ZRPickerControllerViewController picker({u"a"_qs}, nullptr);
    ZRStatusAlertController alerts;
    // Durations are in seconds. The three keyboard offsets are compared as one list, so a
    // difference in any of them fails that row. Pointers are turned into bool, which checks that
    // an object exists and nothing about its content.
    expectInitialValues({
        {"card slide", ModalPresentationAnimationController(true).duration(), 0.5},
        {"cross-fade", CrossfadeAnimationController().duration(), 0.15},
        {"card height given", ModalTransitionDelegate(std::nullopt).height().has_value(), false},
        {"x-to-text state", int(xToText.buttonState()), int(XToTextButtonState::showingX)},
        {"bounce start", bouncy.startingPos(), QPointF(0, 0)},
        {"passthrough views", int(bar.passthroughViews().size()), 0},
        {"button loading", button.loading(), false},
        {"button saved title or image",
         button.previousTitle().has_value() || button.previousImage().has_value(), false},
        {"button model or item", bool(button.model() || button.action()), false},
        {"notification animating", notification.animating(), false},
        {"banner text centred", banner.label()->textAlignment() == ui::TextAlignment::Center, true},
        {"banner text white", banner.label()->textColor() == ui::Color::whiteColor(), true},
        {"keyboard offsets",
         QVariantList{keyboard.tabBarHeight(), keyboard.offset(), keyboard.keyboardVisibleHeight()},
         QVariantList{0.0, 0.0, 0.0}},
        {"picker parts before its view loads",
         picker.pickerView() && picker.toolBar() && picker.transparencyView(), true},
        {"floating alert view", alerts.floatingAlertView() != nullptr, true},
    });
}
