// The signed-in member's way through the app as it starts: the tab bar over the root, the home
// feed from the service with the app's own router, card actions and tool-bar actions, and what
// the member does there (the welcome card's buttons, the push pre-prompt after the first feed,
// a content screen and back, a fast drag, a dropdown question, the cards' titles).
#include "tests/journeys/MemberJourneyTest.h"

#include "Application/NotificationsRequestManager.h"
#include "Application/TabBarController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Lib/Persister.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/FeedContentCard.h"
#include "Views/FloatingAlertView.h"
#include "Views/PortraitContentCard.h"
#include "Views/WebBrowsingView.h"
#include "Views/ZRActionButtonsView.h"
#include "Views/ZRAnimatedImageView.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRFeedVideoCard.h"
#include "Views/ZRLoginFlowButtonView.h"
#include "Views/ZRPickerControllerViewController.h"
#include "Views/ZRQuestionView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebView.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QLineEdit>

using namespace ferrolin;
using namespace journeys;

namespace {

const char* const askedAfterFirstLogin =
    NotificationsRequestManager::Constants::alreadyAskedAfterFirstLoginKey;

TEST_F(MemberJourneyTest, AWelcomeButtonRecordsTheWelcomeWatchedAndTakesTheCardAway) {
    start();
    auto* card = cardOf<ZRFeedVideoCard>(ZRFeedItem::welcomeVideoId);
    ASSERT_TRUE(card);
    const auto& buttons = card->actionButtonsContainerView()->buttons();
    ASSERT_FALSE(buttons.empty());
    const QPointer<ZRButton> busy = card->dismissButton();

    // The feed's reload waits a moment at the service, so that the removal shows first.
    const size_t feedRequests = service().requestsTo("GET", "/api/v2/feed").size();
    service().fail("GET", "/api/v2/feed",
                   testsupport::failure(testservice::Failure::Kind::Delay, 200, "", 300, 1));
    testsupport::tap(*window(), *buttons.front());
    EXPECT_TRUE(busy->loading());
    ASSERT_TRUE(waitFor([&] { return rowOf(ZRFeedItem::welcomeVideoId) < 0; }));
    const ZRFeedItem* shownFirst = feed->controller()->feedItems().front().get();
    const auto sent = service().requestsTo("PUT", "/api/v2/program_memberships/12");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent.front().body.find("\"welcome_video_watched\":true"), std::string::npos);
    EXPECT_TRUE(waitFor([&] {
        return service().requestsTo("GET", "/api/v2/feed").size() == feedRequests + 1;
    })) << "the feed is asked for again";
    EXPECT_TRUE(!busy || !busy->loading());
    // The reloaded feed, once the store delivers it (its items made anew), does not bring the
    // watched welcome back. A page asked for before the tap may still answer first, on a busy
    // machine, so the check waits for every answer to be in.
    ASSERT_TRUE(waitFor([&] {
        const auto& items = feed->controller()->feedItems();
        return !items.empty() && items.front().get() != shownFirst;
    }));
    ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(waitFor([&] { return rowOf(ZRFeedItem::welcomeVideoId) < 0; }));
}

// The welcome card's picture plays the welcome video: the greeting is no post, so it has no
// publication to wait for, and no id of the service's to send a view for.
TEST_F(MemberJourneyTest, TheWelcomeCardsPictureOpensTheWelcomeVideo) {
    start();
    auto* card = cardOf<ZRFeedVideoCard>(ZRFeedItem::welcomeVideoId);
    ASSERT_TRUE(card);
    ui::View* picture = card->backgroundImageView();
    testsupport::tapAt(*window(), picture->convertTo(picture->bounds().center(), nullptr));
    auto* video = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->item()->Id, ZRFeedItem::welcomeVideoId);
    FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
    EXPECT_FALSE(toast && toast->superview()) << toast->messageLabel()->text().toStdString();
    ASSERT_TRUE(waitFor(
        [&] { return testsupport::noRequestUnderWay() && service().answeredEveryRequest(); }));
    for (const auto& request : service().requests())
        EXPECT_EQ(request.path.find("/reactions/"), std::string::npos) << request.path;
}

TEST_F(MemberJourneyTest, AWelcomeThatCannotBeRecordedStaysAndSaysWhy) {
    start();
    auto* card = cardOf<ZRFeedVideoCard>(ZRFeedItem::welcomeVideoId);
    ASSERT_TRUE(card);
    service().fail("PUT", "/api/v2/program_memberships/12",
                   testsupport::failure(testservice::Failure::Kind::Status, 500,
                                        R"({"errors":[{"title":"Welcome not saved"}]})"));
    const size_t feedRequests = service().requestsTo("GET", "/api/v2/feed").size();
    testsupport::tap(*window(), *card->actionButtonsContainerView()->buttons().front());
    ASSERT_TRUE(waitFor([&] {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview();
    }));
    EXPECT_EQ(ZRStatusAlertController::shared().floatingAlertView()->messageLabel()->text(),
              u"Welcome not saved"_qs);
    EXPECT_FALSE(card->dismissButton()->loading());
    EXPECT_GE(rowOf(ZRFeedItem::welcomeVideoId), 0);
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/feed").size(), feedRequests);
}

TEST_F(MemberJourneyTest, TheFirstFeedAfterSigningInAsksAboutPushNotifications) {
    Persister::shared().setBool(false, QString::fromLatin1(askedAfterFirstLogin));
    start();
    // Three seconds after the feed came, over the tab bar.
    ASSERT_TRUE(waitFor([&] { return tabBar()->presentedViewController() != nullptr; }));
    auto* alert = dynamic_cast<ui::AlertController*>(tabBar()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"Push Notifications"_qs);
    EXPECT_TRUE(Persister::shared().boolean(QString::fromLatin1(askedAfterFirstLogin)));
}

TEST_F(MemberJourneyTest, BackFromAContentScreenTheHomeBarShowsItsOwnItems) {
    start();
    ui::NavigationBar* bar = selectedStack()->navigationBar();
    ui::View* homeTitle = selectedStack()->topViewController()->navigationItem().titleView();

    auto* card = cardOf<FeedContentCard>(1187);
    ASSERT_TRUE(card);
    std::vector<qint64> homeItems;
    for (const auto& item : feed->controller()->feedItems())
        homeItems.push_back(item->Id);
    const double homeOffset = feed->tableView()->bounds().top();
    testsupport::tapAt(*window(), card->titleLabel()->convertTo(QPointF(2, 2), nullptr));
    ASSERT_TRUE(waitFor([&] {
        return dynamic_cast<WebContentViewController*>(selectedStack()->topViewController());
    }));
    auto* content = static_cast<WebContentViewController*>(selectedStack()->topViewController());
    const QPointer<WebBrowsingView> browsing = content->webBrowsingView();
    EXPECT_EQ(browsing->superview(), bar);
    if (homeTitle) {
        EXPECT_NE(homeTitle->superview(), bar) << "one title view at a time";
    }

    ASSERT_TRUE(waitFor([&] { return content->webView() != nullptr; }));
    // The article's page, from the service.
    EXPECT_TRUE(waitFor([&] {
        return content->webView()->url().path() == u"/news/lisbon-harbour-depot-opens.html"_qs &&
               !service().requestsTo("GET", "/news/lisbon-harbour-depot-opens.html").empty();
    })) << content->webView()->url().toString().toStdString();
    content->close();
    ASSERT_TRUE(waitFor([&] { return selectedStack()->viewControllers().size() == 1; }));
    window()->layoutIfNeeded();
    EXPECT_TRUE(!browsing || browsing->superview() != bar);
    std::vector<qint64> itemsAfter;
    for (const auto& item : feed->controller()->feedItems())
        itemsAfter.push_back(item->Id);
    EXPECT_EQ(itemsAfter, homeItems);
    EXPECT_EQ(feed->tableView()->bounds().top(), homeOffset);
    if (homeTitle) {
        EXPECT_EQ(homeTitle->superview(), bar);
    }
}

TEST_F(MemberJourneyTest, AFastDragLeavesTheRowsInViewDrawn) {
    start();
    ui::TableView* table = feed->tableView();
    const QPointF top = table->convertTo(QPointF(table->bounds().width() / 2, 80), nullptr);
    for (int flick = 0; flick < 3; ++flick) {
        SCOPED_TRACE(flick);
        // Flung up: the content runs on far past the rows measured so far.
        testsupport::drag(*window(), top + QPointF(0, 450), top, testsupport::DragEnd::Flick, 3);
        window()->layoutIfNeeded();
        const std::vector<ui::IndexPath> inView = table->indexPathsForVisibleRows();
        ASSERT_FALSE(inView.empty());
        for (const ui::IndexPath& path : inView) {
            ui::TableViewCell* cell = table->cellForRow(path);
            ASSERT_TRUE(cell) << "row " << path.row() << " at offset " << table->bounds().top();
            EXPECT_FALSE(cell->isHidden());
            EXPECT_EQ(cell->frame(), table->rectForRow(path));
        }
    }
}

TEST_F(MemberJourneyTest, ADropdownQuestionOpensThePickerOfItsChoices) {
    start();
    auto* card = cardOf<ZRFeedQuestionCard>(1190);
    ASSERT_TRUE(card);
    ui::TextField* field = card->questionView()->textField();
    EXPECT_EQ(card->questionView()->titleLabel()->text(), u"WHICH OFFICE ARE YOU IN?"_qs);
    // The click reaches the widget under the pointer, the field's own editor, which the field
    // keeps from taking the keyboard.
    const QPointF point = field->convertTo(field->bounds().center(), nullptr);
    EXPECT_EQ(window()->childAt(point.toPoint()), field->lineEdit());
    clickAt(point);
    auto* picker = shownController<ZRPickerControllerViewController>(tabBar());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->dataSource(), (QStringList{u"Berlin"_qs, u"Lisbon"_qs}));
    EXPECT_FALSE(field->isFirstResponder()) << "no keyboard for a choice";

    picker->pickerView()->selectRow(1, 0, false);
    picker->doneTapped();
    EXPECT_EQ(field->text(), u"Lisbon"_qs);
}

TEST_F(MemberJourneyTest, ATitleTakesTheWidthItAsksForInAReusedCard) {
    start();
    std::vector<qint64> ids;
    for (const auto& item : feed->controller()->feedItems())
        ids.push_back(item->Id);
    int checked = 0;
    // Scrolling down the feed hands each portrait card the cell of one before it.
    for (qint64 id : ids) {
        auto* card = cardOf<PortraitContentCard>(id);
        if (!card)
            continue;
        SCOPED_TRACE(id);
        ++checked;
        ui::Label* title = card->titleLabel();
        // The room the card gives the title: up to the picture, less the spacing before it.
        const double room = card->cardImageView()->convertTo(QPointF(0, 0), nullptr).x() -
                            FeedContentCard::Constants::spacing -
                            title->convertTo(QPointF(0, 0), nullptr).x();
        // As many lines as the text takes at that room: a title that fits stays on one line,
        // a longer one wraps there, never at a narrower width an earlier text left.
        EXPECT_LE(title->frame().width(), room + 0.5);
        EXPECT_EQ(title->frame().height(), title->sizeThatFits(QSizeF(room, 0)).height())
            << title->text().toStdString();
    }
    EXPECT_GE(checked, 8);
}

} // namespace
