// Every way a request of the assistant's, the profile's and the submit tab's screens can fail,
// through the running app: a refused session (401, and 403 where a forbidden answer is no
// profile change), a missing page, too many requests, a server error, and a success that holds
// no JSON (an HTML page, an empty body). The app keeps running, the screen says what went
// wrong as it does for any failure, and only a refused session signs the member out, also
// while the screen that a link opened is still sliding in.
#include "tests/journeys/ProfileJourneyTest.h"

#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Assistant/AssistantNotificationsViewController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "Views/FloatingAlertView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ShortListLoadableSection.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/TextField.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/HeldTime.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/TestServiceValues.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>

using namespace ferrolin;
using namespace journeys;

namespace {

enum class Request {
    landingNotifications,
    notificationsList,
    notificationsNextPage,
    search,
    profile,
    following,
    submissionStatistics,
    submissionSummary,
};

/// How the request is answered.
struct Answer {
    const char* name;
    int status;
    const char* contentType;
    const char* body;
};

const Answer answers[] = {
    {"401", 401, "application/json", R"({"errors":[{"title":"Session%20expired"}]})"},
    {"403", 403, "application/json", R"({"errors":[{"title":"Not%20allowed"}]})"},
    {"404", 404, "application/json", R"({"errors":[{"title":"Not%20found"}]})"},
    {"429", 429, "application/json", R"({"errors":[{"title":"Slow%20down"}]})"},
    {"500", 500, "application/json", R"({"errors":[{"title":"Server%20trouble"}]})"},
    {"HtmlPage", 200, "text/html; charset=utf-8", "<html><body>Sign in to the proxy</body></html>"},
    {"EmptyBody", 200, "application/json", ""},
};

struct Case {
    Request request;
    Answer answer;
};

const char* nameOf(Request request) {
    switch (request) {
    case Request::landingNotifications:
        return "LandingNotifications";
    case Request::notificationsList:
        return "NotificationsList";
    case Request::notificationsNextPage:
        return "NotificationsNextPage";
    case Request::search:
        return "Search";
    case Request::profile:
        return "Profile";
    case Request::following:
        return "Following";
    case Request::submissionStatistics:
        return "SubmissionStatistics";
    case Request::submissionSummary:
        return "SubmissionSummary";
    }
    return "";
}

void PrintTo(const Case& failed, std::ostream* out) {
    *out << nameOf(failed.request) << "_" << failed.answer.name;
}

/// The method, path and a part of the query that single out the request.
struct Route {
    std::string path;
    std::string query;
};

Route routeOf(Request request) {
    const std::string assistant = "/api/v3/programs/101/users/5/assistant";
    switch (request) {
    case Request::landingNotifications:
        return {assistant, "unacknowledged=true"};
    case Request::notificationsList:
        return {assistant, "page_size=20&page=1"};
    case Request::notificationsNextPage:
        return {assistant, "page_size=20&page=2"};
    case Request::search:
        return {assistant + "/find", ""};
    case Request::profile:
        return {"/api/v2/profiles/5", ""};
    case Request::following:
        return {"/api/v2/profiles/5/contents/following", ""};
    case Request::submissionStatistics:
        return {"/api/v2/profiles/5/submission_stats", ""};
    case Request::submissionSummary:
        return {"/api/v2/submissions/summary", ""};
    }
    return {};
}

/// Whether the service's answer to the request refuses the session: a 401, or a 403 that is
/// no refused profile change.
bool refusesTheSession(const Case& failed) {
    const bool profiles = routeOf(failed.request).path.find("profiles") != std::string::npos;
    return failed.answer.status == 401 || (failed.answer.status == 403 && !profiles);
}

/// Every answer on the notifications list's pages (a refused session on an older page signs out
/// while that page's spinner is still to stop) and on the submit tab's statistics; a refused
/// session, a server error and a page that is no JSON on the search, the landing's notifications
/// and the submit tab's summary; and on the own profile and its followed channels every answer
/// but those the lists above already cover for the same client (a missing page, an empty body).
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (Request request : {Request::notificationsList, Request::notificationsNextPage,
                            Request::submissionStatistics})
        for (const Answer& answer : answers)
            cases.push_back({request, answer});
    for (const Answer& answer : answers) {
        const bool htmlPage = answer.name == std::string("HtmlPage");
        if (answer.status == 403 || answer.status == 500 || htmlPage)
            for (Request request :
                 {Request::search, Request::landingNotifications, Request::submissionSummary})
                cases.push_back({request, answer});
        if (answer.status != 404 && answer.name != std::string("EmptyBody"))
            for (Request request : {Request::profile, Request::following})
                cases.push_back({request, answer});
    }
    return cases;
}

/// Whether the tab bar shows every tab of the member's, the submit tab among them.
bool holdsTheSubmitTab(ferrolin::TabBarController* tabBar) {
    const std::optional<QList<Tab>>& tabs = tabBar->enabledTabs();
    return tabs && tabs->contains(Tab::submit) &&
           tabBar->viewControllers().size() == size_t(tabs->size());
}

/// The signed-in app of the member's failing journeys.
class RefusedSessionJourneyTest : public ProfileJourneyTest {
protected:
    /// Whether the member was signed out: no session, no tab bar, the store emptied.
    bool signedOut() const {
        return !SessionCache::sharedInstance().sessionId() && !tabBar() && storeIsEmpty();
    }
};

class FailedRequestJourneyTest : public RefusedSessionJourneyTest,
                                 public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        RefusedSessionJourneyTest::SetUp();
        ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
        // While this test runs, the request gets the case's answer; every other request, and
        // every request once the test has ended, the seeded one.
        failing_ = std::make_shared<Case>(GetParam());
        const Route route = routeOf(failing_->request);
        service().route("GET", route.path,
                        [failing = std::weak_ptr<const Case>(failing_), query = route.query,
                         seeded = seededAnswers()](const testservice::RecordedRequest& request) {
                            const auto failed = failing.lock();
                            if (!failed || request.query.find(query) == std::string::npos)
                                return seeded(request);
                            return testsupport::answer(failed->answer.status, failed->answer.body,
                                                       failed->answer.contentType);
                        });
    }

    /// Opens the screen that sends the request, and sends it.
    ui::ViewController* openScreen(Request request) {
        switch (request) {
        case Request::landingNotifications:
            if (!waitFor([&] { return tabBar() && tabBar()->selectTab(Tab::assistant); }))
                return nullptr;
            return waitForTopScreen<AssistantLandingViewController>();
        case Request::notificationsList:
            delegate->openHandedOverURL(QUrl(u"zr://notifications"_qs));
            return waitForTopScreen<AssistantNotificationsViewController>();
        case Request::notificationsNextPage: {
            delegate->openHandedOverURL(QUrl(u"zr://notifications"_qs));
            auto* list = waitForTopScreen<AssistantNotificationsViewController>();
            // The first page's 20 notifications are in; a drag down at the top of the list
            // asks for the next older page.
            if (!list || !waitFor([&] { return list->controller().numberOfSections() == 33; }))
                return nullptr;
            list->collectionView()->setContentOffset(QPointF(0, -20));
            list->collectionView()->layoutIfNeeded();
            const QPointF middle = list->collectionView()->convertTo(
                list->collectionView()->bounds().center(), nullptr);
            testsupport::drag(*window(), middle, middle + QPointF(0, 120));
            return list;
        }
        case Request::search: {
            delegate->openHandedOverURL(QUrl(u"zr://search"_qs));
            auto* search = waitForTopScreen<AssistantSearchViewController>();
            if (!search ||
                !waitFor([&] { return search->collectionView()->numberOfSections() > 0; }))
                return nullptr;
            if (!search->inputTextField()->becomeFirstResponder())
                return nullptr;
            QTest::keyClicks(QApplication::focusWidget(), u"results"_qs);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return search;
        }
        case Request::profile:
        case Request::following:
            return openOwnProfile();
        case Request::submissionStatistics:
        case Request::submissionSummary:
            if (!waitFor([&] { return holdsTheSubmitTab(tabBar()); }))
                return nullptr;
            router()->navigate(ApplicationRouterDestination::submit);
            return waitForTopScreen<SubmissionLandingViewController>();
        }
        return nullptr;
    }

    /// Whether the screen says that the request failed, as it does for every failure.
    static bool showsTheFailure(Request request, ui::ViewController& screen) {
        switch (request) {
        case Request::notificationsList:
        case Request::notificationsNextPage:
        case Request::search:
            return showsErrorBubble(dynamic_cast<AssistantConversationViewController&>(screen));
        case Request::profile:
        case Request::following: {
            auto& profile = dynamic_cast<ProfileViewController&>(screen);
            ShortListLoadableSection* section =
                request == Request::profile
                    ? static_cast<ShortListLoadableSection*>(profile.userInformationView())
                    : static_cast<ShortListLoadableSection*>(profile.followingCarouselView());
            ui::ShimmeringView* placeholder = section->loadingStateView();
            return toastShown() && placeholder->alpha() == ShortListLoadableSection::loadedAlpha &&
                   !placeholder->isShimmering();
        }
        case Request::submissionStatistics: {
            // The statistics panel says it in place of the figures; no toast.
            auto& landing = dynamic_cast<SubmissionLandingViewController&>(screen);
            return landing.normalStateContainerView()->isHidden() &&
                   landing.loadingStateContainerView()->isHidden() &&
                   !landing.emptyStateContainerView()->isHidden() &&
                   saysWhatFailed(landing.emptyDescriptionLabel()->text());
        }
        case Request::landingNotifications: {
            // The notification area goes, empty, and the spinner stops.
            auto& landing = dynamic_cast<AssistantLandingViewController&>(screen);
            return toastShown() && landing.notificationsContainerView()->isHidden() &&
                   landing.notificationsStackView()->arrangedSubviews().empty() &&
                   !landing.loadingSpinner()->isAnimating();
        }
        case Request::submissionSummary: {
            // Your Posts is the only post list, its placeholder still and dimmed.
            auto& landing = dynamic_cast<SubmissionLandingViewController&>(screen);
            ui::ShimmeringView* placeholder = landing.yourPostsShortListView()->loadingStateView();
            const std::vector<ui::View*> lists = {landing.submissionsShortListView(),
                                                  landing.yourPostsShortListView()};
            return toastShown() &&
                   landing.shortListsContainerStackView()->arrangedSubviews() == lists &&
                   placeholder->alpha() == ShortListLoadableSection::loadedAlpha &&
                   !placeholder->isShimmering();
        }
        }
        return false;
    }

    static bool toastShown() {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() && saysWhatFailed(toast->messageLabel()->text());
    }

    /// A message the member can read: some text, and no markup of a page sent in place of
    /// an answer.
    static bool saysWhatFailed(const QString& message) {
        return !message.trimmed().isEmpty() && !message.contains(u'<');
    }

    static bool showsErrorBubble(AssistantConversationViewController& screen) {
        for (int section = 0; section < screen.controller().numberOfSections(); ++section) {
            const AssistantCollectionViewSection* model = screen.controller().sectionModel(section);
            if (!model)
                continue;
            for (const AssistantCollectionViewRow& row : model->rows)
                if (row.type == AssistantRowObjectType::error && row.text && !row.text->isEmpty())
                    return true;
        }
        return false;
    }

private:
    std::shared_ptr<Case> failing_;
};

TEST_P(FailedRequestJourneyTest, TheAppKeepsRunningSaysWhatFailedAndSignsOutOnlyARefusedSession) {
    const Case& failed = GetParam();
    const Route route = routeOf(failed.request);
    const auto requested = [&] {
        for (const auto& request : service().requestsTo("GET", route.path))
            if (request.query.find(route.query) != std::string::npos)
                return true;
        return false;
    };
    ui::ViewController* screen = openScreen(failed.request);
    if (refusesTheSession(failed)) {
        // The request may already have gone out (the tab bar's badge asks for the landing's
        // notifications) and signed the member out before the screen could open.
        EXPECT_TRUE(waitFor([&] { return requested() && signedOut(); }))
            << "a refused session signs the member out";
    } else {
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor(requested));
        EXPECT_TRUE(waitFor([&] { return showsTheFailure(failed.request, *screen); }))
            << "the screen says what went wrong";
        EXPECT_EQ(router()->topMostVisibleViewController(), screen);
        EXPECT_TRUE(SessionCache::sharedInstance().sessionId());
        EXPECT_FALSE(storeIsEmpty());
    }
    // Every answer is in and handled, and the app still draws its window.
    ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    window()->layoutIfNeeded();
    EXPECT_FALSE(window()->snapshot(1).isNull());
}

INSTANTIATE_TEST_SUITE_P(Statuses, FailedRequestJourneyTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(nameOf(info.param.request)) + "_" +
                                    info.param.answer.name;
                         });

/// A screen that a "zr" link opens on another tab than home, and its first request.
struct LinkedScreen {
    const char* name;
    const char* link;
    Route route;
};

const LinkedScreen linkedScreens[] = {
    {"Notifications",
     "zr://notifications",
     {"/api/v3/programs/101/users/5/assistant", "page_size=20&page=1"}},
    {"InitialSearch", "zr://search", {"/api/v3/programs/101/users/5/assistant/search", ""}},
    {"SubmissionSummary", "zr://submit", {"/api/v2/submissions/summary", ""}},
    {"Bookmarks", "zr://bookmarks", {"/api/v2/profiles/5/contents/bookmarked", ""}},
    {"OwnProfile", "zr://profile", {"/api/v2/profiles/5", ""}},
};

struct SlidingInCase {
    LinkedScreen screen;
    int status;
};

void PrintTo(const SlidingInCase& refused, std::ostream* out) {
    *out << refused.screen.name << "_" << refused.status;
}

std::vector<SlidingInCase> slidingInCases() {
    std::vector<SlidingInCase> cases;
    for (const LinkedScreen& screen : linkedScreens)
        for (int status : {401, 403})
            cases.push_back({screen, status});
    return cases;
}

/// The screen's request is refused while the tab switch that a link started is still under
/// way: animations run, and only as far as the test moves the clock.
class RefusedWhileSlidingInJourneyTest : public RefusedSessionJourneyTest,
                                         public ::testing::WithParamInterface<SlidingInCase> {
protected:
    void SetUp() override {
        RefusedSessionJourneyTest::SetUp();
        ASSERT_TRUE(waitFor([&] {
            return SessionCache::sharedInstance().profile().has_value() &&
                   holdsTheSubmitTab(tabBar()) && service().answeredEveryRequest();
        }));
        ui::setAnimationsCompleteImmediately(false);
    }
    void TearDown() override {
        ui::setAnimationsCompleteImmediately(true);
        RefusedSessionJourneyTest::TearDown();
    }

    /// Whether the selected tab is still fading in.
    bool slidingIn() const {
        ui::ViewController* selected = tabBar() ? tabBar()->selectedViewController() : nullptr;
        return selected && selected != stack(Tab::home) && selected->isViewLoaded() &&
               ui::Animator::isAnimating(selected->view(), ui::Animator::Property::Alpha);
    }
};

TEST_P(RefusedWhileSlidingInJourneyTest, SignsOutARefusedSessionAndKeepsRunning) {
    const SlidingInCase& refused = GetParam();
    const Route& route = refused.screen.route;
    // A forbidden read of a profile's own data is no end of the session.
    const bool endsTheSession =
        refused.status == 401 || route.path.find("profiles") == std::string::npos;
    // The screen's request waits for its refusal until the test lets it go; the service
    // answers every other request, and this one once the test has ended, as seeded.
    const testsupport::HeldAnswer held;
    const auto refusing = std::make_shared<int>(refused.status);
    service().route(
        "GET", route.path,
        [refusing = std::weak_ptr<const int>(refusing), query = route.query,
         seeded = seededAnswers(),
         refuse = held.holding([status = refused.status](const testservice::RecordedRequest&) {
             return testsupport::answer(status, R"({"errors":[{"title":"Not%20allowed"}]})");
         })](const testservice::RecordedRequest& request) {
            if (refusing.expired() || request.query.find(query) == std::string::npos)
                return seeded(request);
            return refuse(request);
        });
    const auto requested = [&] {
        for (const auto& request : service().requestsTo("GET", route.path))
            if (request.query.find(route.query) != std::string::npos)
                return true;
        return false;
    };
    service().clearRequests();
    testsupport::HeldTime time;
    delegate->openHandedOverURL(QUrl(QString::fromLatin1(refused.screen.link)));
    ASSERT_TRUE(waitFor([&] { return requested() && slidingIn(); }))
        << "the screen asks while its tab still fades in";

    held.release();
    if (endsTheSession) {
        EXPECT_TRUE(waitFor([&] { return signedOut(); })) << "a refused session signs out";
        time.advance(1000);
        EXPECT_TRUE(waitForTopScreen<LandingViewController>()) << "the signed-out screen shows";
    } else {
        ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
        time.advance(1000);
        EXPECT_TRUE(waitFor([&] { return !slidingIn(); }));
        EXPECT_TRUE(SessionCache::sharedInstance().sessionId());
        EXPECT_TRUE(tabBar());
    }
    // Every answer is in and handled, what moved has ended, and the app still draws its window.
    ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
    time.advance(1000);
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    window()->layoutIfNeeded();
    EXPECT_FALSE(window()->snapshot(1).isNull());
}

INSTANTIATE_TEST_SUITE_P(LinkedScreens, RefusedWhileSlidingInJourneyTest,
                         ::testing::ValuesIn(slidingInCases()),
                         [](const ::testing::TestParamInfo<SlidingInCase>& info) {
                             return std::string(info.param.screen.name) + "_" +
                                    std::to_string(info.param.status);
                         });

} // namespace
