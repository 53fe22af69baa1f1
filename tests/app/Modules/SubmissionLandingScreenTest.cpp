// The submit tab's screen over the real landing client against the test service's seeded
// member: the panel and the lists on first display and once answered, the order of the lists,
// the uploads list and the rounded corners, pull to refresh, a failed summary, and the
// screen's events.
#include "API/SubmissionLandingAPI.h"
#include "API/ZRAPIClient.h"
#include "Application/SubmissionModuleFactory.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/Program.h"
#include "Models/ZRFeedContentItem.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/Submission/SubmissionLandingStatisticsViewModel.h"
#include "Views/Submission/SubmissionStatisticsRowView.h"
#include "platform/objectdb/Configuration.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"
#include "tests/app/SeededMember.h"
#include "tests/support/Settle.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Drives the submit tab's screen from outside: SetUp signs the seeded member in and wires a real
// client, landing controller and screen to a local service. A test then calls view(), checks the
// loading state, and waits on answered() before it reads the loaded lists. The session and the
// default database configuration are shared by the whole process, so TearDown puts them back. It
// does so after the last request has been handled, because a late answer would otherwise work on a
// reset session or a store that is gone.
class SubmissionLandingScreenTest : public testsupport::ContainerTest {
protected:
    // The service has to be started first, because its base URL goes into the client, and the
    // member signed in before the controller and the screen are built on the session.
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        Storage().configureMigration();
        SessionCache& session = SessionCache::sharedInstance();
        seededmember::signIn(session);
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        auto landing = std::make_shared<SubmissionLandingController>(
            std::make_shared<SubmissionLandingAPI>(
                std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(),
                                              nullptr),
                session),
            storage, session);
        // Only a weak reference is kept. The local pointer ends with SetUp, so the controller then
        // lives as long as the screen or a pending request holds it, which is what TearDown
        // measures.
        landingController = landing;
        screen = std::make_shared<SubmissionLandingViewController>(
            nullptr, SubmissionModuleFactory::make({}, session), landing);
    }
    void TearDown() override {
        // The screen has to go first: it shares ownership of the controller, so the wait for the
        // weak pointer to expire could not end while the screen is alive.
        screen.reset();
        // A request keeps the controller, and with it this test's store, until its answer has
        // been handled, which may be after the service has sent it.
        EXPECT_TRUE(waitFor([&] { return landingController.expired(); }));
        // The service is waited for, then the calls still queued here, and after that the shared
        // session is reset, so nothing left over from this test runs against the next one's state.
        EXPECT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
        EXPECT_TRUE(waitForQueuedCalls());
        SessionCache::sharedInstance().resetCache();
        objectdb::Configuration::setDefaultConfiguration(previous);
    }

    /// The lists in the stack, in order, by title ("" for a hidden one).
    std::vector<QString> stacked() const {
        std::vector<QString> titles;
        for (ui::View* view : screen->shortListsContainerStackView()->subviews()) {
            // A subview that is not a ShortListView also gives an empty title. Every subview adds
            // an entry, so positions and the total count include hidden lists.
            auto* list = dynamic_cast<ShortListView*>(view);
            titles.push_back(list && !list->isHidden() ? list->viewModel()->title : QString());
        }
        return titles;
    }
    // One radius per subview, hidden ones included, in the same order as stacked(), so an index
    // means the same list in both.
    std::vector<double> corners() const {
        std::vector<double> radii;
        for (ui::View* view : screen->shortListsContainerStackView()->subviews())
            radii.push_back(view->cornerRadius());
        return radii;
    }
    // The stack holds two entries while loading and five once the lists have arrived. Hidden lists
    // count too, so five is reached even though the uploads list shows nothing.
    bool answered() const {
        return screen->normalStateContainerView() &&
               !screen->normalStateContainerView()->isHidden() && stacked().size() == 5;
    }

    testservice::TestService service;
    Storage storage;
    // Captured while the fixture is constructed, which is before SetUp runs configureMigration(),
    // so TearDown can restore what was there before this test.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    std::shared_ptr<SubmissionLandingViewController> screen;
    std::weak_ptr<SubmissionLandingController> landingController;
};

TEST_F(SubmissionLandingScreenTest, FirstDisplayLoadsThenShowsTheFiguresAndTheListsWithPosts) {
    // The checks that follow are made without waiting, so they describe the screen before an
    // answer has been handled.
    screen->view();
    EXPECT_FALSE(screen->loadingStateContainerView()->isHidden());
    EXPECT_TRUE(screen->normalStateContainerView()->isHidden());
    EXPECT_EQ(screen->imageButtonLabel()->text(), u"IMAGE"_qs);
    EXPECT_EQ(screen->noteButtonLabel()->text(), u"NOTE"_qs);
    // The hidden uploads list gives the empty first entry; YOUR POSTS is already in place as a
    // placeholder.
    EXPECT_EQ(stacked(), (std::vector<QString>{QString(), u"YOUR POSTS"_qs}));

    ASSERT_TRUE(waitFor([&] { return answered(); }));
    EXPECT_TRUE(screen->loadingStateContainerView()->isHidden());
    EXPECT_EQ(screen->postsCountLabel()->text(), u"4"_qs);
    EXPECT_EQ(screen->postsLabel()->text(), u"POSTS PUBLISHED"_qs);
    const auto rows = screen->statisticsStackView()->subviews();
    ASSERT_EQ(rows.size(), 2u);
    auto* likes = dynamic_cast<SubmissionStatisticsRowView*>(rows[1]);
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->numberLabel()->text(), u"57"_qs);
    EXPECT_EQ(likes->descriptionLabel()->text(), u"Likes on your posts"_qs);
    EXPECT_EQ(stacked(), (std::vector<QString>{QString(), u"YOUR POSTS"_qs, u"IN REVIEW"_qs,
                                               u"SCHEDULED"_qs, u"ARCHIVED"_qs}));
    // Index 0 is the hidden uploads list and keeps radius 0, so the rounding falls to YOUR POSTS
    // at index 1.
    EXPECT_EQ(corners(), (std::vector<double>{0, 12, 0, 0, 0}))
        << "the first list shown has the rounded corners";
    // The member has 4 published posts but the short list makes 3 item views, so the button that
    // leads to the rest has to stay visible.
    EXPECT_EQ(screen->yourPostsShortListView()->itemViews().size(), 3u);
    EXPECT_FALSE(screen->yourPostsShortListView()->seeMoreButton()->isHidden());
}

// The panel's header clips what lies below a few rows: a member with a thousand figures gets
// the first rows that fill it, in order, and no more.
TEST_F(SubmissionLandingScreenTest, ManyFiguresMakeOnlyTheRowsTheHeaderShows) {
    screen->view();
    // The real answer is waited for first; arriving later, it could replace the figures set by
    // hand below.
    ASSERT_TRUE(waitFor([&] { return answered(); }));
    // Three figures must all get a row, while a thousand must be cut off, so the loop covers both
    // sides of the limit.
    for (const int figures : {3, 1000}) {
        SCOPED_TRACE(figures);
        SubmissionLandingStatisticsViewModel model;
        model.isNormalStateHidden = false;
        model.isLoadingStateHidden = true;
        model.statisticsRows.emplace();
        for (int index = 0; index < figures; ++index)
            model.statisticsRows->emplace_back(QString::number(index), u"Figure %1"_qs.arg(index));
        screen->showStatistics(model);
        // The rows it replaced go once the event loop deletes them.
        testsupport::settle();
        const auto rows = screen->statisticsStackView()->arrangedSubviews();
        ASSERT_FALSE(rows.empty());
        ASSERT_LE(rows.size(), size_t(figures));
        double height = 0;
        for (size_t index = 0; index < rows.size(); ++index) {
            auto* row = dynamic_cast<SubmissionStatisticsRowView*>(rows[index]);
            ASSERT_TRUE(row);
            // Figures are numbered from 0, so row 2 must read "2" and "Figure 2"; a skipped or
            // reordered row shows up as a mismatch at its index.
            EXPECT_EQ(row->numberLabel()->text(), QString::number(index));
            EXPECT_EQ(row->descriptionLabel()->text(), u"Figure %1"_qs.arg(index));
            height += row->sizeThatFits(QSizeF()).height();
        }
        if (figures == 3) {
            EXPECT_EQ(rows.size(), 3u);
        } else {
            // The two checks bracket the cut: fewer than 20 rows bounds the work, and the summed
            // height proves that it did not stop too early.
            EXPECT_LT(rows.size(), 20u) << "rows past the header are made";
            // Together they reach the header's bottom (190 pt): none it could show is missing.
            EXPECT_GE(height, 190);
        }
    }
}

TEST_F(SubmissionLandingScreenTest, UploadsComeAndGoAtTheTopOfTheLists) {
    screen->view();
    ASSERT_TRUE(waitFor([&] { return answered(); }));
    SubmissionContent note;
    note.id = QUuid::createUuid();
    note.type = SubmissionContentType::note;
    note.description = u"Harbour lunch"_qs;
    // The screen is called directly, as the upload pipeline's delegate would be, so no upload runs
    // here.
    screen->submissionItemsDidChange({note}, true);
    EXPECT_EQ(stacked().front(), u"UPLOAD IN PROGRESS"_qs);
    EXPECT_EQ(screen->submissionsShortListView()->itemViews().size(), 1u);
    // The uploads list is now the first one shown, so the rounding moves from index 1 to index 0.
    EXPECT_EQ(corners(), (std::vector<double>{12, 0, 0, 0, 0}));
    // An empty list of uploads hides the view but leaves it in the stack: five radii are still
    // expected, with the rounding back at index 1.
    screen->submissionItemsDidChange({}, false);
    EXPECT_EQ(stacked().front(), QString());
    EXPECT_EQ(corners(), (std::vector<double>{0, 12, 0, 0, 0}));
}

TEST_F(SubmissionLandingScreenTest, PullToRefreshShowsTheLoadingStatesAndLoadsAgain) {
    screen->view();
    ASSERT_TRUE(waitFor([&] { return answered(); }));
    // Counted after the first load, so the final check proves that one refresh asks for the
    // summary exactly once.
    const size_t before = service.requestsTo("GET", "/api/v2/submissions/summary").size();
    screen->refresh();
    EXPECT_FALSE(screen->loadingStateContainerView()->isHidden());
    // The stack is back to two entries, which makes answered() false again; without that, the next
    // wait would end at once on the old lists.
    EXPECT_EQ(stacked(), (std::vector<QString>{QString(), u"YOUR POSTS"_qs}));
    ASSERT_TRUE(waitFor([&] { return answered(); }));
    EXPECT_EQ(service.requestsTo("GET", "/api/v2/submissions/summary").size(), before + 1);
}

TEST_F(SubmissionLandingScreenTest, AFailedSummaryLeavesYourPostsStillAndDimmed) {
    // The failure has to be in place before view(), which starts the loading.
    service.fail("GET", "/api/v2/submissions/summary",
                 testsupport::failure(testservice::Failure::Kind::Status, 500));
    screen->view();
    ui::ShimmeringView* placeholder = screen->yourPostsShortListView()->loadingStateView();
    // The failed answer's only mark on the screen is the placeholder it stills and dims.
    ASSERT_TRUE(waitFor([&] { return placeholder->alpha() == 0.25; }));
    EXPECT_FALSE(placeholder->isShimmering());
    // The other three lists are not added after a failure, so answered() would not become true
    // here and cannot be waited on.
    EXPECT_EQ(stacked(), (std::vector<QString>{QString(), u"YOUR POSTS"_qs}));
}

TEST(SubmissionLandingEventsTest, TheSevenEventsAndTheirProperties) {
    using Event = SubmissionLandingAnalyticsEvent;
    auto item = std::make_shared<ZRFeedContentItem>(
        QJsonObject{{u"id"_qs, 1502}, {u"feed_item_id"_qs, 10502}, {u"title"_qs, u"Post"_qs}});
    // The two ids differ and are checked first, so a wrong property below points to the event and
    // not to the reading of the item, and swapped ids would be noticed.
    ASSERT_EQ(item->Id, 1502);
    ASSERT_EQ(item->feedItemId, 10502);
    const QJsonObject location{{u"location"_qs, u"submission"_qs}};
    // Each case pairs an event with its exact name and its complete properties. The five submit
    // and add taps must carry none, so an extra property fails the comparison as well.
    const std::pair<Event, std::pair<const char*, QJsonObject>> cases[] = {
        {Event::postTap(item, 1),
         {"ContentCard:tap",
          {{u"location"_qs, u"submission"_qs},
           {u"content_id"_qs, 1502},
           {u"feed_item_id"_qs, 10502},
           {u"position"_qs, 1}}}},
        {Event(Event::Kind::submitTap), {"Submit:tap", {}}},
        {Event(Event::Kind::addPhotoTap), {"Submit:AddPhoto:tap", {}}},
        {Event(Event::Kind::addVideoTap), {"Submit:AddVideo:tap", {}}},
        {Event(Event::Kind::addLinkTap), {"Submit:AddLink:tap", {}}},
        {Event(Event::Kind::addNoteTap), {"Submit:AddNote:tap", {}}},
        {Event(Event::Kind::seeAllTap), {"RecentActivity:seeall", location}},
    };
    for (const auto& [event, expected] : cases) {
        SCOPED_TRACE(expected.first);
        EXPECT_EQ(event.name(), QString::fromLatin1(expected.first));
        EXPECT_EQ(event.properties(), expected.second);
    }
}

} // namespace
