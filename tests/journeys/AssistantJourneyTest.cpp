// The member's assistant in the started app: the assistant tab's landing page with the newest
// notifications and its "N more" row, the notifications list and its paging, the search with
// the reply's carousel and suggestion buttons, the view-all list, and the events they send,
// through the app's own router, screens and actions against the test service.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include "Controllers/WebContentViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Assistant/AssistantNotificationsViewController.h"
#include "Modules/Assistant/AssistantSearchResultsFeedViewController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultItemCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultsCollectionViewCell.h"
#include "Views/Assistant/AssistantSingleItemCollectionViewCell.h"
#include "Views/Assistant/AssistantSuggestionRowView.h"
#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"
#include "Views/Assistant/Landing/AssistantLandingEmptyView.h"
#include "Views/Assistant/Landing/AssistantLandingQuickAccessView.h"
#include "Views/FloatingAlertView.h"
#include "Views/XToTextButton.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AreaInSight.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebView.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/TestServiceValues.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>

using namespace ferrolin;
using namespace journeys;

namespace {

class AssistantJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }

    /// The landing page of the assistant tab, once its cards are in (the tab joins the bar
    /// when the membership answer says the member is active).
    AssistantLandingViewController* landingWithCards() {
        // The bar rebuilds its stacks as the member refresh's answers arrive: the landing is
        // looked at once they have all come (the seeded membership counts the same 14 unread
        // notifications as the landing's answer, whichever sets the badge last).
        if (!waitFor([&] {
                return tabBar() && testsupport::noRequestUnderWay() &&
                       service().requestsTo("GET", "/api/v2/program_memberships").size() >= 2 &&
                       tabBar()->selectTab(Tab::assistant);
            }))
            return nullptr;
        AssistantLandingViewController* landing = nullptr;
        const bool shown = waitFor([&] {
            // A rebuilt bar selects its first tab again.
            if (tabBar()->selectedViewController() != stack(Tab::assistant))
                tabBar()->selectTab(Tab::assistant);
            landing = dynamic_cast<AssistantLandingViewController*>(
                router()->topMostVisibleViewController());
            return landing && landing->isViewLoaded() && landing->loadingSpinner() &&
                   !landing->notificationsStackView()->subviews().empty() &&
                   !landing->loadingSpinner()->isAnimating();
        });
        return shown ? landing : nullptr;
    }

    /// The notifications list opened by its link, once its first page of 20 notifications (13
    /// with cards) is in.
    AssistantNotificationsViewController* notificationsWithFirstPage() {
        delegate->openHandedOverURL(QUrl(u"zr://notifications"_qs));
        auto* list = waitForTopScreen<AssistantNotificationsViewController>();
        const bool in =
            list && waitFor([&] { return list->controller().numberOfSections() == 33; });
        return in ? list : nullptr;
    }
    /// Whether the second page was asked for, and is in with its spinner stopped.
    bool secondPageIn(AssistantNotificationsViewController& list) {
        return waitFor([&] {
            return requestsTo("GET", notificationsPath, "page_size=20&page=2") == 1 &&
                   list.controller().numberOfSections() == 37 && !list.topSpinner()->isAnimating();
        });
    }

    /// Taps the landing's first row (`last`: its last) once it shows as a `Row`, and gives the
    /// `Screen` it opens.
    template <typename Row, typename Screen> Screen* tapLandingRow(bool last) {
        // The rows fade in and a reload rebuilds them: the member taps the row that shows.
        waitFor([&] {
            if (dynamic_cast<Screen*>(router()->topMostVisibleViewController()))
                return true;
            auto* shown = dynamic_cast<AssistantLandingViewController*>(
                router()->topMostVisibleViewController());
            if (!shown || shown->notificationsStackView()->subviews().empty())
                return false;
            const auto rows = shown->notificationsStackView()->subviews();
            auto* row = dynamic_cast<Row*>(last ? rows.back() : rows.front());
            if (row && row->alpha() >= 1)
                tapView(*row);
            return false;
        });
        return waitForTopScreen<Screen>();
    }
    AssistantNotificationsViewController* tapMoreRow() {
        return tapLandingRow<AssistantLandingMoreNotificationsRowView,
                             AssistantNotificationsViewController>(true);
    }

    /// Taps the left end of the selected stack's bar, its way back, once the stack has settled.
    void tapBackButton() {
        ASSERT_TRUE(waitFor([&] { return !selectedStack()->isTransitioning(); }));
        window()->layoutIfNeeded();
        ui::Button* back = nullptr;
        for (ui::Button* button : selectedStack()->navigationBar()->findChildren<ui::Button*>())
            if (button->isVisibleTo(window()) &&
                (!back || button->convertTo(QPointF(), nullptr).x() <
                              back->convertTo(QPointF(), nullptr).x()))
                back = button;
        ASSERT_TRUE(back);
        testsupport::tap(*window(), *back);
    }

    void tapView(ui::View& view) {
        testsupport::tapAt(*window(), view.convertTo(view.bounds().center(), nullptr));
    }

    static size_t requestsTo(const std::string& method, const std::string& path,
                             const std::string& query = {}) {
        size_t count = 0;
        for (const auto& request : service().requests()) {
            if (request.method == method && request.path == path &&
                request.query.find(query) != std::string::npos)
                ++count;
        }
        return count;
    }

    static constexpr const char* notificationsPath = "/api/v3/programs/101/users/5/assistant";
    static constexpr const char* acknowledgeAllPath =
        "/api/v3/programs/101/users/5/assistant/notifications/acknowledge_all";
};

template <typename Cell> Cell* visibleCell(ui::CollectionView* list) {
    for (ui::CollectionViewCell* cell : list->visibleCells()) {
        if (auto* found = dynamic_cast<Cell*>(cell))
            return found;
    }
    return nullptr;
}

} // namespace

// The landing page fits the newest cards under its title and says how many more there are;
// the badge counts them all. The more row opens the list, which pages older notifications in
// when the member drags its top down.
TEST_F(AssistantJourneyTest, TheLandingShowsTheNewestCardsAndItsMoreRowOpensTheList) {
    const qsizetype seeMore =
        testsupport::queuedAnalyticsEvents(u"NotificationCard:seemore"_qs).size();
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    const auto rows = landing->notificationsStackView()->subviews();
    ASSERT_GE(rows.size(), 2u);
    auto* more = dynamic_cast<AssistantLandingMoreNotificationsRowView*>(rows.back());
    ASSERT_TRUE(more) << "ten cards do not fit one screen";
    const qint64 cards = qint64(rows.size()) - 1;
    EXPECT_EQ(more->titleLabel()->text(), QString::number(14 - cards) + u" more notifications"_qs);
    auto* first = dynamic_cast<AssistantLandingNotificationRowView*>(rows.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bodyLabel()->text(),
              u"A new story was published: Quarterly results are in"_qs);
    EXPECT_EQ(selectedStack()->tabBarItem().badgeValue(), u"14"_qs);
    EXPECT_FALSE(landing->clearAllButton()->isHidden());
    // The title is white at half strength: drawn, but nowhere as white as the white itself.
    ui::Label* title = landing->assistantTitleLabel();
    EXPECT_EQ(title->textColor(), ui::Color::white(1, 0.5));
    const QImage shot = window()->snapshot(1).copy(
        QRectF(title->convertTo(QPointF(), nullptr), title->bounds().size()).toAlignedRect());
    int lightest = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            lightest = std::max(lightest, shot.pixelColor(x, y).lightness());
    EXPECT_GT(lightest, shot.pixelColor(0, 0).lightness() + 20) << "the title is drawn";
    EXPECT_LT(lightest, 250);
    EXPECT_TRUE(testsupport::nextQueuedAnalyticsEvent(u"NotificationCard:seemore"_qs, seeMore));
    std::cout << "landing: budget " << landing->notificationsBudget() << " points, " << cards
              << " cards, then \"" << more->titleLabel()->text().toStdString() << "\"\n";

    auto* list = tapMoreRow();
    ASSERT_TRUE(list);
    EXPECT_TRUE(waitFor([&] { return requestsTo("PUT", acknowledgeAllPath) == 1; }));
    // The first page goes out beside the acknowledgement: the service may record it later.
    EXPECT_TRUE(
        waitFor([&] { return requestsTo("GET", notificationsPath, "page_size=20&page=1") == 1; }));
    // Each notification is its message, and its card when it has a subject: 20 of them, 13
    // with cards.
    ASSERT_TRUE(waitFor([&] { return list->controller().numberOfSections() == 33; }));
    EXPECT_TRUE(waitFor([&] {
        return visibleCell<AssistantSingleItemCollectionViewCell>(list->collectionView());
    }));

    // At the top of the list, a drag downwards asks for the next older page.
    list->collectionView()->setContentOffset(QPointF(0, -20));
    list->collectionView()->layoutIfNeeded();
    const QPointF middle =
        list->collectionView()->convertTo(list->collectionView()->bounds().center(), nullptr);
    testsupport::drag(*window(), middle, middle + QPointF(0, 120));
    EXPECT_TRUE(
        waitFor([&] { return requestsTo("GET", notificationsPath, "page_size=20&page=2") == 1; }));
    // The older page's three notifications with their cards go on top.
    ASSERT_TRUE(waitFor([&] { return list->controller().numberOfSections() == 37; }));
    std::cout << "notifications list: 33 sections after page 1, "
              << list->controller().numberOfSections() << " after page 2\n";
    EXPECT_TRUE(waitFor([&] { return !list->topSpinner()->isAnimating(); }));
    EXPECT_TRUE(list->notificationsController().onLastPage());
}

// The more row acknowledges every notification as it opens the list: back on the landing,
// which loads again, none is left unread and the tab's badge is gone.
TEST_F(AssistantJourneyTest, NotificationsSeenThroughTheMoreRowLeaveNoBadge) {
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    EXPECT_EQ(selectedStack()->tabBarItem().badgeValue(), u"14"_qs);
    ASSERT_TRUE(tapMoreRow());
    ASSERT_TRUE(waitFor([&] {
        return requestsTo("PUT", acknowledgeAllPath) == 1 && service().answeredEveryRequest();
    }));
    const size_t loads = requestsTo("GET", notificationsPath, "unacknowledged=true");
    ASSERT_TRUE(waitFor([&] { return !selectedStack()->isTransitioning(); }));
    tapBackButton();
    auto* back = waitForTopScreen<AssistantLandingViewController>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(waitFor([&] {
        return requestsTo("GET", notificationsPath, "unacknowledged=true") > loads &&
               testsupport::noRequestUnderWay() && !back->loadingSpinner()->isAnimating();
    }));
    EXPECT_FALSE(selectedStack()->tabBarItem().badgeValue());
    EXPECT_FALSE(back->emptyStateContainerView()->isHidden());
}

// A story found by the search fills the screen down to its action bar, as one opened from the
// feed does: the page reaches the bar, with no band of the web view's background between them.
// A story read before leaves its cookies, so this page's view comes a moment after its screen,
// while the screen still slides in.
TEST_F(AssistantJourneyTest, AStoryFoundByTheSearchMeetsItsActionBar) {
    ASSERT_TRUE(landingWithCards());
    auto* read =
        tapLandingRow<AssistantLandingNotificationRowView, WebContentViewController>(false);
    ASSERT_TRUE(read);
    ASSERT_TRUE(waitFor([&] { return read->webView() && !read->webView()->isLoading(); }));
    tapBackButton();
    ASSERT_TRUE(waitForTopScreen<AssistantLandingViewController>());
    ASSERT_TRUE(SessionCache::sharedInstance().ssoCookies());

    delegate->openHandedOverURL(QUrl(u"zr://search"_qs));
    auto* search = waitForTopScreen<AssistantSearchViewController>();
    ASSERT_TRUE(search);
    window()->layoutIfNeeded();
    clickOn(*search->inputTextField());
    QTest::keyClicks(QApplication::focusWidget(), u"harbour"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    AssistantSearchResultsCollectionViewCell* results = nullptr;
    ui::CollectionViewCell* story = nullptr;
    ASSERT_TRUE(waitFor([&] {
        results = visibleCell<AssistantSearchResultsCollectionViewCell>(search->collectionView());
        if (!results || !results->viewModel())
            return false;
        results->collectionView()->layoutIfNeeded();
        const auto cells = results->collectionView()->visibleCells();
        story = cells.empty() ? nullptr : cells.front();
        return story != nullptr;
    }));
    window()->layoutIfNeeded();
    tapView(*story);
    auto* article = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(article);
    ASSERT_TRUE(waitFor([&] {
        return article->webView() && !selectedStack()->isTransitioning() &&
               !article->webView()->isLoading();
    }));
    testsupport::settle();
    webview::WebView* page = article->webView();
    QWidget* engine = nullptr;
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView"))
            engine = child;
    ASSERT_TRUE(engine);
    ui::View* bar = article->toolBar();
    ASSERT_TRUE(bar);
    const QPoint engineBottom = engine->mapTo(window(), QPoint(0, engine->height()));
    EXPECT_EQ(engineBottom.y(), int(bar->convertTo(QPointF(), nullptr).y()))
        << "web view " << page->frame().height() << " high, its page " << engine->height();
}

// A card of the list opens its story and acknowledges its notification, with the events of
// the list.
TEST_F(AssistantJourneyTest, ACardOfTheListIsSeenAndTapped) {
    const qsizetype views = testsupport::queuedAnalyticsEvents(u"NotificationCard:view"_qs).size();
    delegate->openHandedOverURL(QUrl(u"zr://notifications"_qs));
    auto* list = waitForTopScreen<AssistantNotificationsViewController>();
    ASSERT_TRUE(list);
    AssistantSingleItemCollectionViewCell* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = visibleCell<AssistantSingleItemCollectionViewCell>(list->collectionView());
        return card && list->isWhollyVisible(card);
    }));
    const auto viewed = testsupport::nextQueuedAnalyticsEvent(u"NotificationCard:view"_qs, views);
    ASSERT_TRUE(viewed);
    EXPECT_EQ((*viewed)[u"location"_qs].toString(), u"notifications"_qs);
    EXPECT_TRUE((*viewed)[u"notification_id"_qs].isString());

    const qsizetype taps = testsupport::queuedAnalyticsEvents(u"NotificationCard:tap"_qs).size();
    const QString id = card->viewModel()->id;
    tapView(*card->containerView());
    const auto tapped = testsupport::nextQueuedAnalyticsEvent(u"NotificationCard:tap"_qs, taps);
    ASSERT_TRUE(tapped);
    EXPECT_EQ((*tapped)[u"notification_id"_qs].toString(), id);
    EXPECT_TRUE(waitFor([&] {
        return requestsTo("PUT", std::string(notificationsPath) + "/notifications/" +
                                     id.toStdString() + "/acknowledge") == 1;
    }));
}

// A search sent from the chat comes back as the assistant's carousel of results with its
// view-all card and the suggestion buttons; what the member sees is reported.
TEST_F(AssistantJourneyTest, ASearchShowsTheReplysCarouselAndButtons) {
    const qsizetype loads = testsupport::queuedAnalyticsEvents(u"SearchTab:load"_qs).size();
    delegate->openHandedOverURL(QUrl(u"zr://search"_qs));
    auto* search = waitForTopScreen<AssistantSearchViewController>();
    ASSERT_TRUE(search);
    EXPECT_TRUE(testsupport::nextQueuedAnalyticsEvent(u"SearchTab:load"_qs, loads));
    // The general search opens with its bootstrap message and the service's opening ones.
    ASSERT_TRUE(waitFor([&] { return search->collectionView()->numberOfSections() > 0; }));
    EXPECT_TRUE(search->sendButton()->isHidden());

    const qsizetype successes =
        testsupport::queuedAnalyticsEvents(u"Search:Search:success"_qs).size();
    const qsizetype contentViews =
        testsupport::queuedAnalyticsEvents(u"ContentCard:view"_qs).size();
    ASSERT_TRUE(search->inputTextField()->becomeFirstResponder());
    QTest::keyClicks(QApplication::focusWidget(), u"  R&D "_qs);
    EXPECT_FALSE(search->sendButton()->isHidden());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(search->inputTextField()->text().isEmpty());
    EXPECT_TRUE(search->sendButton()->isHidden());
    EXPECT_TRUE(waitFor([&] {
        return requestsTo("GET", "/api/v3/programs/101/users/5/assistant/find",
                          "category=all&query=R%26D") == 1;
    }));

    AssistantSearchResultsCollectionViewCell* results = nullptr;
    ASSERT_TRUE(waitFor([&] {
        results = visibleCell<AssistantSearchResultsCollectionViewCell>(search->collectionView());
        return results && results->viewModel();
    }));
    const auto& cards = results->viewModel()->items;
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].title, u"Third-quarter results: growth in every region"_qs);
    EXPECT_EQ(cards[1].type, AssistantSearchResultCellType::person);
    EXPECT_EQ(cards[2].type, AssistantSearchResultCellType::channel);
    EXPECT_EQ(cards[3].type, AssistantSearchResultCellType::viewAll);
    AssistantSuggestionsCollectionViewCell* buttons = nullptr;
    ASSERT_TRUE(waitFor([&] {
        buttons = visibleCell<AssistantSuggestionsCollectionViewCell>(search->collectionView());
        return buttons != nullptr;
    }));
    ASSERT_EQ(buttons->stackView()->subviews().size(), 1u);
    EXPECT_EQ(dynamic_cast<ui::Button*>(buttons->stackView()->subviews()[0])->titleLabel()->text(),
              u"More stories"_qs);
    // The member's own bubble holds the trimmed query.
    bool querySeen = false;
    for (ui::CollectionViewCell* cell : search->collectionView()->visibleCells()) {
        auto* bubble = dynamic_cast<AssistantMessageCollectionViewCell*>(cell);
        if (bubble && bubble->kind() == AssistantMessageCollectionViewCell::Kind::query)
            querySeen = querySeen || bubble->messageLabel()->text() == u"R&D"_qs;
    }
    EXPECT_TRUE(querySeen);
    EXPECT_TRUE(testsupport::nextQueuedAnalyticsEvent(u"Search:Search:success"_qs, successes));
    const auto contentView =
        testsupport::nextQueuedAnalyticsEvent(u"ContentCard:view"_qs, contentViews);
    ASSERT_TRUE(contentView);
    // The seeded results link with the app's own scheme, which names no web deep link: the
    // card's event carries no id.
    EXPECT_FALSE(contentView->contains(u"content_id"_qs));
    EXPECT_EQ((*contentView)[u"location"_qs].toString(), u"search"_qs);
    std::cout << "ContentCard:view "
              << QJsonDocument(*contentView).toJson(QJsonDocument::Compact).toStdString() << "\n";

    // The view-all card opens the full list, which is emptied when the member leaves it.
    results->selectItem(3);
    auto* all = waitForTopScreen<AssistantSearchResultsFeedViewController>();
    ASSERT_TRUE(all);
    EXPECT_TRUE(waitFor([&] {
        return requestsTo("GET", "/api/v3/programs/101/users/5/assistant/results",
                          "category=content&program_id=101") >= 1;
    }));
    selectedStack()->popViewController(false);
    EXPECT_TRUE(waitForTopScreen<AssistantSearchViewController>());
}

// A search the service refuses shows its title in the conversation; the error event names the
// failure generically.
TEST_F(AssistantJourneyTest, ARefusedSearchShowsTheServicesTitleAndSendsAGenericError) {
    service().route("GET", "/api/v3/programs/101/users/5/assistant/find",
                    [](const testservice::RecordedRequest&) {
                        return testsupport::answer(
                            503, R"({"errors":[{"title":"Search%20is%20resting"}]})");
                    });
    const qsizetype errors = testsupport::queuedAnalyticsEvents(u"Search:Search:error"_qs).size();
    delegate->openHandedOverURL(QUrl(u"zr://search?category=people"_qs));
    auto* search = waitForTopScreen<AssistantSearchViewController>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }))
        << "a people search opens with the keyboard up";
    search->inputTextField()->setText(u"Ana"_qs);
    search->sendButtonTap();
    const auto error = testsupport::nextQueuedAnalyticsEvent(u"Search:Search:error"_qs, errors);
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)[u"status_code"_qs].toInt(), 1);
    EXPECT_EQ((*error)[u"error_type"_qs].toString(),
              u"The operation couldn\u2019t be completed. (ferrolin.ZRAPIError error 1.)"_qs);
    EXPECT_EQ((*error)[u"location"_qs].toString(), u"search"_qs);
    std::cout << "Search:Search:error "
              << QJsonDocument(*error).toJson(QJsonDocument::Compact).toStdString() << "\n";
    EXPECT_TRUE(waitFor([&] {
        for (ui::CollectionViewCell* cell : search->collectionView()->visibleCells()) {
            auto* bubble = dynamic_cast<AssistantMessageCollectionViewCell*>(cell);
            if (bubble && bubble->messageLabel()->text() == u"Search is resting"_qs)
                return true;
        }
        return false;
    }));
}

// Clearing all waits for the service: when it refuses, the cards and the badge come back and
// the error shows.
TEST_F(AssistantJourneyTest, ClearingAllThatTheServiceRefusesBringsTheCardsBack) {
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    const size_t shown = landing->notificationsStackView()->subviews().size();
    service().route("PUT", acknowledgeAllPath, [](const testservice::RecordedRequest&) {
        return testsupport::answer(500, R"({"errors":[{"title":"Could%20not%20clear"}]})");
    });
    // The first tap opens the button to its title, the second clears.
    tapView(*landing->clearAllButton());
    ASSERT_TRUE(waitFor([&] {
        return landing->clearAllButton()->buttonState() == XToTextButtonState::showingTitle;
    }));
    landing->didTapTitle();
    EXPECT_TRUE(landing->notificationsContainerView()->isHidden());
    EXPECT_FALSE(selectedStack()->tabBarItem().badgeValue());
    ASSERT_TRUE(waitFor([&] { return !landing->notificationsContainerView()->isHidden(); }));
    EXPECT_EQ(landing->notificationsStackView()->subviews().size(), shown);
    EXPECT_TRUE(landing->emptyStateContainerView()->isHidden());
    EXPECT_EQ(selectedStack()->tabBarItem().badgeValue(), u"14"_qs);
    FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->messageLabel()->text(), u"Could not clear"_qs);
}

// The list's sections sit one under the other with only their top insets between them (none
// above the first, none below any), and older notifications come in when a flick that began
// away from the top decelerates to it, or when the wheel is turned up at the top.
TEST_F(AssistantJourneyTest, OlderNotificationsComeAtTheEndOfAFlick) {
    auto* list = notificationsWithFirstPage();
    ASSERT_TRUE(list);
    ui::CollectionView* view = list->collectionView();
    view->layoutIfNeeded();
    double above = 0;
    for (int section = 0; section < 33; ++section) {
        SCOPED_TRACE(section);
        const auto item = view->layoutAttributesForItem(ui::IndexPath{section, 0});
        ASSERT_TRUE(item);
        const double inset = section == 0 ? 0 : list->notificationsController().insets(section).top;
        EXPECT_EQ(item->frame.top(), above + inset);
        above = item->frame.bottom();
    }
    EXPECT_EQ(view->contentSize().height(), above) << "nothing below the last section";

    // A flick towards the top from well below it: the top comes into view only as the list
    // decelerates.
    view->setContentOffset(QPointF(0, 400));
    view->layoutIfNeeded();
    ASSERT_FALSE(list->isItemVisible(0, 0));
    const QPointF middle = view->convertTo(view->bounds().center(), nullptr);
    testsupport::drag(*window(), middle, middle + QPointF(0, 100), testsupport::DragEnd::Flick);
    EXPECT_TRUE(secondPageIn(*list));
}

// The wheel pages the list as a drag does: turned up with the top of the list in view, also
// where the content can move no further, it asks for older notifications.
TEST_F(AssistantJourneyTest, TheWheelTurnedUpAtTheTopOfTheNotificationsAsksForOlderOnes) {
    auto* list = notificationsWithFirstPage();
    ASSERT_TRUE(list);
    ui::CollectionView* view = list->collectionView();
    view->setContentOffset(view->minimumContentOffset());
    view->layoutIfNeeded();
    turnWheel(view->convertTo(view->bounds().center(), nullptr), 3);
    EXPECT_TRUE(secondPageIn(*list));
}

// With the hardware keyboard nothing makes room for an on-screen one: the search field and
// the list above it stay where they are while the member types.
TEST_F(AssistantJourneyTest, TheSearchFieldStaysInPlaceWhileFocused) {
    delegate->openHandedOverURL(QUrl(u"zr://search"_qs));
    auto* search = waitForTopScreen<AssistantSearchViewController>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitFor([&] { return search->collectionView()->numberOfSections() > 0; }));
    window()->layoutIfNeeded();
    const QRectF field = search->inputContainerView()->convertRectTo(
        search->inputContainerView()->bounds(), nullptr);
    const QRectF listFrame = search->collectionView()->frame();
    EXPECT_LE(field.bottom(), tabBar()->tabBar()->convertTo(QPointF(0, 0), nullptr).y())
        << "above the tab bar";
    clickOn(*search->inputTextField());
    ASSERT_TRUE(waitFor([&] { return ui::Keyboard::shared().isVisible(); }));
    testsupport::settle();
    window()->layoutIfNeeded();
    EXPECT_EQ(search->inputContainerView()->convertRectTo(search->inputContainerView()->bounds(),
                                                          nullptr),
              field);
    EXPECT_EQ(search->collectionView()->frame(), listFrame);
    QTest::keyClicks(QApplication::focusWidget(), u"R&D"_qs);
    EXPECT_EQ(search->inputTextField()->text(), u"R&D"_qs);
}

// The quick-access row starts under its card's title, clear of the card's left edge, and stays
// there when the keyboard's focus comes to its first button.
TEST_F(AssistantJourneyTest, TheQuickAccessRowStartsUnderItsTitleAndStaysThereWhenFocused) {
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    AssistantLandingQuickAccessView* card = landing->quickAccessView();
    ASSERT_TRUE(card);
    AssistantSuggestionRowView* row = card->rowView();
    ui::Button* first = nullptr;
    ASSERT_TRUE(waitFor([&] {
        first = row->button(0);
        return first != nullptr;
    }));
    // A moment after it shows, the row lets a button beyond the card's edge peek in.
    QTest::qWait(300);
    window()->layoutIfNeeded();
    const auto left = [&](const ui::View& view) {
        return view.convertTo(view.bounds().topLeft(), nullptr).x();
    };
    const double start = left(*first);
    EXPECT_EQ(start, left(*row) + row->contentInset().left) << "the row rests at its start";
    EXPECT_EQ(start, left(*card->titleLabel())) << "two short buttons start under the title";
    ASSERT_TRUE(pressUntil([&] { return focusedView() == first; }));
    window()->layoutIfNeeded();
    EXPECT_EQ(left(*first), start) << "the focus moves nothing";
}

// Clearing all that the service accepts leaves the landing's empty state: the bootstrap's
// description and its buttons, translucent white pills that keep to their titles' width.
TEST_F(AssistantJourneyTest, ClearingAllShowsTheEmptyStateWithTheBootstrapsButtons) {
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    tapView(*landing->clearAllButton());
    ASSERT_TRUE(waitFor([&] {
        return landing->clearAllButton()->buttonState() == XToTextButtonState::showingTitle;
    }));
    window()->layoutIfNeeded();
    tapView(*landing->clearAllButton());
    ASSERT_TRUE(waitFor([&] { return !landing->emptyStateContainerView()->isHidden(); }));
    AssistantLandingEmptyView* empty = landing->emptyView();
    EXPECT_EQ(empty->titleLabel()->text(), u"Catch up on what you missed."_qs);
    const auto buttons = empty->buttonStackView()->arrangedSubviews();
    ASSERT_EQ(buttons.size(), 2u);
    for (ui::View* view : buttons) {
        auto* button = qobject_cast<ui::Button*>(view);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->backgroundColor(), ui::Color::white(1, 0.5));
        EXPECT_EQ(button->contentHuggingPriority(ui::LayoutAxis::Horizontal), 249);
    }
    EXPECT_EQ(qobject_cast<ui::Button*>(buttons[0])->title(), u"See notifications"_qs);
}

// The results of the search "quarterly" by the keys: each card that the arrow keys reach is wholly
// in sight, clear of the window's edges, however far the row scrolls sideways for it, and so is
// its ring, which the row that fits the cards' height cuts off none of.
TEST_F(AssistantJourneyTest, EachResultReachedByTheKeysIsWhollyInSight) {
    // The seeded answer, whatever a test before routed the search to.
    service().route("GET", "/api/v3/programs/101/users/5/assistant/find", seededAnswers());
    delegate->openHandedOverURL(QUrl(u"zr://search"_qs));
    auto* search = waitForTopScreen<AssistantSearchViewController>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitFor([&] { return search->collectionView()->numberOfSections() > 0; }));
    ASSERT_TRUE(search->inputTextField()->becomeFirstResponder());
    QTest::keyClicks(QApplication::focusWidget(), u"quarterly"_qs);
    pressKey(Qt::Key_Return);
    AssistantSearchResultsCollectionViewCell* results = nullptr;
    ASSERT_TRUE(waitFor([&] {
        results = visibleCell<AssistantSearchResultsCollectionViewCell>(search->collectionView());
        return results && results->viewModel();
    }));
    testsupport::settle();
    ui::CollectionView* cards = results->collectionView();
    const auto focusedCard = [&]() -> int {
        auto* cell = qobject_cast<ui::CollectionViewCell*>(focusedView());
        const auto item =
            cell && cell->superview() == cards ? cards->indexPathForCell(cell) : std::nullopt;
        return item ? item->item : -1;
    };
    const QRectF shown(QPointF(), window()->size());
    const auto whollyInSight = [&] {
        testsupport::settle();
        window()->layoutIfNeeded();
        const QRectF place = focusedView()->convertRectTo(focusedView()->bounds(), nullptr);
        EXPECT_TRUE(shown.contains(place)) << "at " << place.left() << " to " << place.right();
        EXPECT_TRUE(focusRingWhollyInSight());
    };
    // "Ana Lee", the card after the first, by Tab; then every card by the arrow key.
    ASSERT_TRUE(pressUntil([&] { return focusedCard() == 1; }));
    whollyInSight();
    ASSERT_TRUE(pressUntil([&] { return focusedCard() == 0; }, Qt::Key_Left, 3));
    for (int card = 1; card < cards->numberOfItems(0); ++card) {
        SCOPED_TRACE(card);
        pressKey(Qt::Key_Right);
        ASSERT_EQ(focusedCard(), card);
        whollyInSight();
    }
}

// Down the landing until its clear-all cross has left the top, then Shift+Tab back up onto the
// cross: the landing scrolls far enough to show the cross's ring whole, which stands a little
// outside the cross, not just the cross at the window's top edge.
TEST_F(AssistantJourneyTest, ShiftTabOntoTheClearAllCrossShowsItsRingWhole) {
    AssistantLandingViewController* landing = landingWithCards();
    ASSERT_TRUE(landing);
    XToTextButton* cross = landing->clearAllButton();
    ASSERT_TRUE(cross);
    ui::ScrollView* scroll = nullptr;
    for (QWidget* around = cross->parentWidget(); around && !scroll;
         around = around->parentWidget())
        scroll = qobject_cast<ui::ScrollView*>(around);
    ASSERT_TRUE(scroll);
    const auto crossGone = [&] {
        return !ui::areaInSight(*scroll).intersects(cross->convertRectTo(cross->bounds(), scroll));
    };
    ASSERT_TRUE(pressUntil(crossGone)) << "the keys took the landing down past its cross";
    ASSERT_TRUE(pressUntil([&] { return focusedView() == cross; }, Qt::Key_Backtab, 20));
    EXPECT_TRUE(focusRingWhollyInSight());
}
