// The submit tab of the running app, signed in to the seeded organisation, reached through the
// router and its link: the member's figures and own posts by state on its landing, "See All"
// through the router to a state's full list, a tapped post, and an upload that fails, retried
// and cancelled from its row, all through the app's own router, screens, upload pipeline and
// the test service.
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/ProfileJourneyTest.h"

#include "Controllers/ContentViewController.h"
#include "Controllers/Submission/SubmissionSummaryPostsViewController.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Views/FloatingAlertView.h"
#include "Views/Submission/SubmissionsShortListItemView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AreaInSight.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/support/StoredFeed.h"
#include "tests/support/TestServiceValues.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class SubmissionLandingJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }

    /// The submit tab's landing through the router, once the member's tabs are all built (the
    /// tab bar rebuilds its stacks while the membership and the profile arrive).
    SubmissionLandingViewController* openSubmitTab() {
        EXPECT_TRUE(waitFor([&] {
            const std::optional<QList<Tab>>& tabs = tabBar()->enabledTabs();
            return tabs && tabs->contains(Tab::submit) && tabs->contains(Tab::profile) &&
                   tabBar()->viewControllers().size() == size_t(tabs->size());
        }));
        EXPECT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
        return waitForTopScreen<SubmissionLandingViewController>();
    }
    /// Waits until the landing shows the figures and every list with posts.
    bool waitForAnswers(SubmissionLandingViewController& landing) {
        return waitFor([&] {
            window()->layoutIfNeeded();
            return !landing.normalStateContainerView()->isHidden() &&
                   landing.yourPostsShortListView()->itemViews().size() == 3 &&
                   landing.archivedShortListView()->superview();
        });
    }
    /// Scrolls `view` of the landing into sight and taps its centre.
    void tapOn(SubmissionLandingViewController& landing, ui::View& view) {
        tapScrolledInto(*landing.scrollView(), view);
    }
    static qsizetype eventCount(const char* name) {
        return testsupport::queuedAnalyticsEvents(QString::fromLatin1(name)).size();
    }
    static std::vector<qint64> stored(const QString& identifier) {
        return testsupport::storedFeedIds(identifier);
    }
};

TEST_F(SubmissionLandingJourneyTest, TheSubmitTabShowsTheMembersFiguresAndPostsAndSeeAllListsThem) {
    SubmissionLandingViewController* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(waitForAnswers(*landing));
    ui::NavigationController* stack = landing->navigationController();
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_EQ(landing->postsCountLabel()->text(), u"4"_qs);
    EXPECT_EQ(landing->postsLabel()->text(), u"POSTS PUBLISHED"_qs);
    EXPECT_EQ(rowTitles(landing->yourPostsShortListView()),
              (std::vector<QString>{u"Photo contest: the coast at dawn"_qs,
                                    u"Book club: December's pick"_qs,
                                    u"Quiz night for the food bank"_qs}));
    EXPECT_EQ(rowTitles(landing->inReviewShortListView()),
              (std::vector<QString>{u"A carpool board for the Porto depot"_qs,
                                    u"The roof garden needs hands"_qs}));
    EXPECT_EQ(stored(u"SummaryChannelId_101_published"_qs),
              (std::vector<qint64>{1501, 1502, 1503, 1504}));

    const qsizetype before = eventCount("RecentActivity:seeall");
    tapOn(*landing, *landing->yourPostsShortListView()->seeMoreButton());
    auto* posts = waitForTopScreen<SubmissionSummaryPostsViewController>();
    ASSERT_TRUE(posts);
    EXPECT_EQ(nextEvent(u"RecentActivity:seeall"_qs, before),
              (QJsonObject{{u"location"_qs, u"submission"_qs}}));
    EXPECT_EQ(posts->navigationController(), stack);
    EXPECT_EQ(posts->title(), u"Your Posts"_qs);
    EXPECT_FALSE(stack->isNavigationBarHidden()) << "the list shows its title and the way back";
    EXPECT_TRUE(waitFor([&] { return posts->tableView()->numberOfRows(0) == 4; }));
    EXPECT_TRUE(waitFor([] {
        return !service().requestsTo("GET", "/api/v2/submissions/summary/published").empty();
    }));

    stack->popViewController(false);
    ASSERT_EQ(waitForTopScreen<SubmissionLandingViewController>(), landing);
    EXPECT_TRUE(stack->isNavigationBarHidden());
}

TEST_F(SubmissionLandingJourneyTest, ATappedPostOpensAndAStatesListOpensThroughTheRouter) {
    // The submit tab's link selects it, as the member's tap on the tab does.
    ASSERT_TRUE(openSubmitTab());
    ASSERT_TRUE(tabBar()->selectTab(Tab::home));
    delegate->openHandedOverURL(QUrl(u"zr://submit"_qs));
    SubmissionLandingViewController* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(waitForAnswers(*landing));
    const qsizetype before = eventCount("ContentCard:tap");
    tapOn(*landing, *landing->yourPostsShortListView()->itemViews().at(1));
    ASSERT_TRUE(waitForTopScreen<ContentViewController>());
    const std::optional<QJsonObject> tapped = nextEvent(u"ContentCard:tap"_qs, before);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(*tapped, (QJsonObject{{u"location"_qs, u"submission"_qs},
                                    {u"content_id"_qs, 1502},
                                    {u"feed_item_id"_qs, 10502},
                                    {u"position"_qs, 1}}));
    ui::NavigationController* stack = selectedStack();
    stack->popToRootViewController(false);
    ASSERT_EQ(waitForTopScreen<SubmissionLandingViewController>(), landing);

    // The state's list opens on the stack the context names, the archived posts stored by
    // the landing already in it.
    EXPECT_FALSE(router()->navigate(
        ApplicationRouterDestination::submissions,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::submissionState,
                                       SubmissionSummaryContentState::archived}}))
        << "no stack to push on";
    ASSERT_TRUE(router()->navigate(
        ApplicationRouterDestination::submissions,
        ApplicationRouterTypedContext{
            {ApplicationRouterContextKey::navigationController, stack->shared_from_this()},
            {ApplicationRouterContextKey::submissionState,
             SubmissionSummaryContentState::archived}}));
    auto* archived = waitForTopScreen<SubmissionSummaryPostsViewController>();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->title(), u"Archived"_qs);
    EXPECT_TRUE(waitFor([&] { return archived->tableView()->numberOfRows(0) == 1; }));
}

TEST_F(SubmissionLandingJourneyTest, AFailedUploadKeepsItsRowForRetryOrCancel) {
    SubmissionLandingViewController* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(waitForAnswers(*landing));
    EXPECT_TRUE(landing->submissionsShortListView()->isHidden());
    const auto uploadRow = [&]() -> SubmissionsShortListItemView* {
        const auto rows = landing->submissionsShortListView()->itemViews();
        return landing->submissionsShortListView()->isHidden() || rows.empty()
                   ? nullptr
                   : qobject_cast<SubmissionsShortListItemView*>(rows[0]);
    };
    const auto failedRow = [&] {
        SubmissionsShortListItemView* row = uploadRow();
        return row && row->statusLabel()->text() == u"Upload incomplete"_qs;
    };

    // A note handed to the pipeline (as the composer's post button does) that the service
    // refuses stays listed, failed, with cancel and retry.
    SubmissionContent note;
    note.id = QUuid::createUuid();
    note.type = SubmissionContentType::note;
    note.description = u"Depot open day"_qs;
    note.channelIds = u"1001"_qs;
    service().fail("POST", "/api/v2/submissions",
                   testsupport::failure(testservice::Failure::Kind::Status, 500, "", 0, 1));
    landing->moduleController().retryContentSubmission(note);
    ASSERT_TRUE(waitFor(failedRow));
    EXPECT_EQ(uploadRow()->titleLabel()->text(), u"Depot open day"_qs);
    EXPECT_FALSE(uploadRow()->retryButton()->isHidden());
    EXPECT_TRUE(uploadRow()->progressButton()->isHidden());

    // Retried, it goes out again and leaves the list once the service took it.
    const size_t posted = service().requestsTo("POST", "/api/v2/submissions").size();
    tapOn(*landing, *uploadRow()->retryButton());
    EXPECT_TRUE(waitFor([&] { return landing->submissionsShortListView()->isHidden(); }));
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/submissions").size(), posted + 1);

    // Refused again and cancelled, it leaves the list without another request.
    note.id = QUuid::createUuid();
    service().fail("POST", "/api/v2/submissions",
                   testsupport::failure(testservice::Failure::Kind::Status, 500, "", 0, 1));
    landing->moduleController().retryContentSubmission(note);
    ASSERT_TRUE(waitFor(failedRow));
    const size_t refused = service().requestsTo("POST", "/api/v2/submissions").size();
    tapOn(*landing, *uploadRow()->cancelButton());
    EXPECT_TRUE(waitFor([&] { return landing->submissionsShortListView()->isHidden(); }));
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/submissions").size(), refused);
}

TEST_F(SubmissionLandingJourneyTest, AMemberWithEmptyFiguresIsInvitedWithoutTheProgramsFigure) {
    // While this test runs the member's own figures come back empty beside the program's.
    const auto during = std::make_shared<bool>(true);
    service().route("GET", "/api/v2/profiles/5/submission_stats",
                    [running = std::weak_ptr<bool>(during),
                     fallback = seededAnswers()](const testservice::RecordedRequest& request) {
                        return running.lock()
                                   ? testsupport::answer(200, R"({"user": [], "program": [)"
                                                              R"({"count": 1500, "description":)"
                                                              R"( "posts%20this%20month"}]})")
                                   : fallback(request);
                    });
    SubmissionLandingViewController* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(waitFor([&] { return !landing->emptyStateContainerView()->isHidden(); }));
    EXPECT_TRUE(landing->normalStateContainerView()->isHidden());
    EXPECT_TRUE(landing->loadingStateContainerView()->isHidden());
    EXPECT_EQ(landing->emptyTitleLabel()->text(), QString()) << "not the program's figure";
    EXPECT_EQ(landing->emptyDescriptionLabel()->text(),
              u"To get started pick a content type below"_qs);
}

// An answer that is JSON but no object, to the figures or to the summary, is read as any
// answer is, and fails to read: the landing says so in the reading error's own sentence, the
// figures' panel in place of the figures and the summary in its toast.
TEST_F(SubmissionLandingJourneyTest, AnAnswerThatIsNoObjectShowsTheFormatSentence) {
    const auto during = std::make_shared<bool>(true);
    for (const char* path : {"/api/v2/profiles/5/submission_stats", "/api/v2/submissions/summary"})
        service().route("GET", path,
                        [running = std::weak_ptr<bool>(during),
                         fallback = seededAnswers()](const testservice::RecordedRequest& request) {
                            return running.lock() ? testsupport::answer(200, "[1,2]")
                                                  : fallback(request);
                        });
    SubmissionLandingViewController* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    const QString wrongFormat =
        u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs;
    EXPECT_TRUE(waitFor([&] {
        return !landing->emptyStateContainerView()->isHidden() &&
               landing->emptyDescriptionLabel()->text() == wrongFormat;
    })) << landing->emptyDescriptionLabel()->text().toStdString();
    EXPECT_TRUE(waitFor([&] {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() && toast->messageLabel()->text() == wrongFormat;
    }));
}

// Down the landing by Tab until its IMAGE button is cut by the window's top, then Shift+Tab back
// up onto it: the landing scrolls far enough to show the button's ring whole, not just the button
// at the window's top edge.
TEST_F(SubmissionLandingJourneyTest, ShiftTabOntoTheImageButtonShowsItsRingWhole) {
    SubmissionLandingViewController* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(waitForAnswers(*landing));
    ui::Button* image = landing->imageButton();
    ui::ScrollView* scroll = landing->scrollView();
    const auto imageCut = [&] {
        return !ui::areaInSight(*scroll).contains(image->convertRectTo(image->bounds(), scroll));
    };
    ASSERT_TRUE(pressUntil(imageCut)) << "the keys took the landing down past the button's top";
    ASSERT_TRUE(pressUntil([&] { return focusedView() == image; }, Qt::Key_Backtab, 20));
    EXPECT_TRUE(focusRingWhollyInSight());
}

} // namespace
