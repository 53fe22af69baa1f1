// Links that reach the started app from outside: a second start hands over a link or a push
// payload, which the app's own deep-link controller opens through the app's own router.
#include "tests/journeys/JourneyTest.h"

#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Home/HomeListViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
#include "Lib/SessionCache.h"
#include "Models/BrandedImage.h"
#include "Models/BrandingAssetsManager.h"
#include "Models/Channel.h"
#include "Models/ZRFeedContentItem.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Views/FloatingAlertView.h"
#include "Views/InAppNotificationView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebView.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QImage>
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

// An article whose page cannot be reached: the toast says so in the platform's words, and the
// page stays empty rather than showing the web engine's own error page.
TEST_F(DeepLinkJourneyTest, AnArticleThatCannotLoadSaysSoInPlainWordsOnAnEmptyPage) {
    service().fail("GET", "/news/lisbon-harbour-depot-opens.html",
                   testsupport::failure(testservice::Failure::Kind::Drop));
    delegate->openHandedOverURL(QUrl(u"zr://post/1187"_qs));
    WebContentViewController* article = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(article);
    FloatingAlertView* toast = nullptr;
    ASSERT_TRUE(waitFor([&] {
        toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() && !toast->messageLabel()->text().isEmpty();
    }));
    EXPECT_EQ(toast->messageLabel()->text(), u"The network connection was lost."_qs);
    webview::WebView* page = article->webView();
    ASSERT_TRUE(page);
    auto shown = std::make_shared<std::optional<QVariant>>();
    page->evaluateJavaScript(u"document.body ? document.body.innerText : ''"_qs,
                             [shown](const QVariant& text) { *shown = text; });
    ASSERT_TRUE(waitFor([&] { return shown->has_value(); }));
    EXPECT_TRUE((*shown)->toString().trimmed().isEmpty()) << (*shown)->toString().toStdString();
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
// The sign-in and what follows show the new community's images: the old community's are gone.
TEST_F(DeepLinkJourneyTest, ALinkIntoAnotherCommunityAsksAndOpensItsSignIn) {
    // Northwind's images, as choosing it from the program list left them.
    bool applied = false;
    BrandingAssetsManager::defaultManager().applyAssets(
        *SessionCache::sharedInstance().program(), [&](std::exception_ptr) { applied = true; });
    ASSERT_TRUE(waitFor([&] { return applied; }));
    const auto stored = [](BrandedImage image) {
        return QImage(brandedFilePath(image).toLocalFile());
    };
    const QImage northwindSplash = stored(BrandedImage::splash);
    const QImage northwindIcon = stored(BrandedImage::icon);
    ASSERT_FALSE(northwindSplash.isNull());
    ASSERT_FALSE(northwindIcon.isNull());
    ASSERT_FALSE(stored(BrandedImage::sideMenuHeader).isNull());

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

    // Harbor Crew brands only its icon: the rest is the app's own.
    ASSERT_TRUE(login->programSplashImage);
    EXPECT_NE(login->programSplashImage->toQImage().convertToFormat(northwindSplash.format()),
              northwindSplash);
    EXPECT_TRUE(stored(BrandedImage::splash).isNull());
    EXPECT_TRUE(stored(BrandedImage::sideMenuHeader).isNull());
    const QImage harborIcon = stored(BrandedImage::icon);
    EXPECT_FALSE(harborIcon.isNull());
    EXPECT_NE(harborIcon, northwindIcon);
    EXPECT_EQ(service().requestsTo("GET", "/media/branding/harbor/icon.png").size(), 1u);
}

// Return on the same question takes its bold action, as a hardware keyboard does.
TEST_F(DeepLinkJourneyTest, ReturnOnTheSwitchQuestionSwitchesCommunities) {
    delegate->openHandedOverURL(QUrl(u"zr://post/1187?program=202"_qs));
    ui::AlertController* alert = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(alert);
    testsupport::settle();
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForTopScreen<ZRLoginModuleController>());
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/programs/202").size(), 1u);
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

// The comments page of an item, from a link: its address joins the program's web root (sent
// with a closing slash) without an empty segment, and a page that fails says so in words, never
// in the error page's markup.
TEST_F(DeepLinkJourneyTest, ACommentsLinkOpensTheItemsCommentsPageAndAFailureIsPlainWords) {
    service().fail("GET", "/northwind/contents/1186/comments",
                   testsupport::failure(testservice::Failure::Kind::Html, 404));
    delegate->openHandedOverURL(QUrl(u"zr://comments/1186"_qs));
    auto* comments = waitForTopScreen<CommentsViewController>();
    ASSERT_TRUE(comments);
    ASSERT_TRUE(comments->url());
    EXPECT_EQ(comments->url()->path(), u"/northwind/contents/1186/comments"_qs);
    ASSERT_TRUE(waitFor(
        [] { return !service().requestsTo("GET", "/northwind/contents/1186/comments").empty(); }));
    FloatingAlertView* toast = nullptr;
    ASSERT_TRUE(waitFor([&] {
        toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() && !toast->messageLabel()->text().isEmpty();
    }));
    EXPECT_EQ(toast->messageLabel()->text(), u"There was a problem. Please try again."_qs);
}

// A link to a feed filter whose page home has not shown yet, opened while another tab is up:
// home comes up on that page, which asks the service for its feed and shows it.
TEST_F(DeepLinkJourneyTest, AFeedFilterLinkFromAnotherTabShowsThatFiltersFeed) {
    ui::TabBar* bar = tabBar()->tabBar();
    window()->layoutIfNeeded();
    const auto exploreAt =
        int(Tabs::memberTabs(SessionCache::sharedInstance()).indexOf(Tab::explore));
    testsupport::tapAt(*window(), bar->convertTo(bar->itemRect(exploreAt).center(), nullptr));
    ASSERT_TRUE(waitFor([&] { return selectedStack() == stack(Tab::explore); }));
    testsupport::settle();

    delegate->openHandedOverURL(QUrl(u"zr://feedfilter/top"_qs));
    ASSERT_TRUE(waitFor([&] { return selectedStack() == stack(Tab::home); }));
    auto* home =
        dynamic_cast<HomeViewController*>(stack(Tab::home)->viewControllers().front().get());
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitFor([&] {
        const auto* page = shownController<HomeListViewController>(home);
        return page && page->feedSource()->filter && page->feedSource()->filter->type == u"top"_qs;
    })) << "the top page shows";
    ASSERT_TRUE(waitFor([&] {
        for (const auto& request : service().requestsTo("GET", "/api/v2/feed"))
            if (request.query.find("filter_type=top") != std::string::npos)
                return true;
        return false;
    })) << "the top feed is asked for";
    auto* page = shownController<HomeListViewController>(home);
    EXPECT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        return !page->controller()->feedItems().empty() &&
               !page->tableView()->visibleCells().empty();
    }));
}

} // namespace
