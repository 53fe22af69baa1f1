// Links that reach the started app from outside: a second start hands over a link or a push
// payload, which the app's own deep-link controller opens through the app's own router.
#include "tests/journeys/JourneyTest.h"

#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Lib/SessionCache.h"
#include "Models/Channel.h"
#include "Models/ZRFeedContentItem.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Views/InAppNotificationView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QUrl>

using namespace ferrolin;
using namespace journeys;

namespace {

class DeepLinkJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        ui::Application::shared().setApplicationState(stateBefore);
    }
    static qsizetype eventCount(const QString& name) {
        return testsupport::queuedAnalyticsEvents(name).size();
    }

    const ui::Application::State stateBefore = ui::Application::shared().applicationState();
};

TEST_F(DeepLinkJourneyTest, AnArticleLinkOpensTheArticleAndRecordsItRead) {
    const qsizetype reads = eventCount(u"ContentCard:read"_qs);
    delegate->openHandedOverURL(QUrl(u"zr://post/1187?tok=c"_qs));
    WebContentViewController* article = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->item()->Id, 1187);
    EXPECT_EQ(router()->contentViewControllerInApplicationHierarchy(), article);
    const std::optional<QJsonObject> read = nextEvent(u"ContentCard:read"_qs, reads);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(u"location"_qs).toString(), u"push_deeplink"_qs);
    EXPECT_EQ(read->value(u"tok"_qs).toString(), u"c"_qs);
}

TEST_F(DeepLinkJourneyTest, AChannelLinkOpensTheStoredChannelsPage) {
    ASSERT_TRUE(Channel::channel(1002)) << "stored by the start's refresh";
    const qsizetype opens = eventCount(u"DeeplinkPush:open"_qs);
    delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs));
    ChannelViewController* page = waitForTopScreen<ChannelViewController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->channel());
    EXPECT_EQ(page->channel()->name, u"Sales"_qs);
    const std::optional<QJsonObject> opened = nextEvent(u"DeeplinkPush:open"_qs, opens);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, (QJsonObject{{u"content_channel_id"_qs, u"1002"_qs},
                                    {u"content_channel_name"_qs, u"Sales"_qs},
                                    {u"location"_qs, u"channel"_qs}}));
}

// A link into another community asks first; switching fetches that community and opens its
// sign-in over the app, the member still signed in where they were until they sign in there.
TEST_F(DeepLinkJourneyTest, ALinkIntoAnotherCommunityAsksAndOpensItsSignIn) {
    delegate->openHandedOverURL(QUrl(u"zr://post/1187?program=202"_qs));
    ui::AlertController* alert = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"This is in another community"_qs);
    EXPECT_EQ(alert->message(), u"To view it you will have to sign out of Northwind Voices."_qs);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), u"Switch communities"_qs);
    EXPECT_EQ(alert->preferredAction(), alert->actions()[0]);
    testsupport::settle();
    testsupport::tap(*window(), *alert->buttonFor(alert->actions()[0].get()));
    auto* login = waitForTopScreen<ZRLoginModuleController>();
    ASSERT_TRUE(login);
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/programs/202").size(), 1u);
    EXPECT_TRUE(service().requestsTo("GET", "/api/v2/feed/1187").empty());
    EXPECT_EQ(SessionCache::sharedInstance().program()->programId, 101);
}

// A push that arrives while the member uses the app shows its banner; a tap on it opens the
// link.
TEST_F(DeepLinkJourneyTest, APushWhileInUseShowsItsBannerAndATapOpensTheArticle) {
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    delegate->handOverOption(u"push-payload"_qs,
                             uR"({"zr_url":"zr://post/1187","aps":{"alert":"New story"}})"_qs);
    InAppNotificationView* banner = nullptr;
    ASSERT_TRUE(waitFor([&] {
        banner = window()->findChild<InAppNotificationView*>();
        return banner && banner->animating();
    }));
    EXPECT_EQ(banner->label()->text(), u"New story"_qs);
    EXPECT_TRUE(router()->contentViewControllerInApplicationHierarchy() == nullptr);
    testsupport::tapAt(*window(), banner->convertTo(banner->bounds().center(), nullptr));
    WebContentViewController* article = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->item()->Id, 1187);
}

} // namespace
