/*
 * Shows the submit tab's landing screen in different states, and the list of published posts, from
 * seeded data. Each page signs in under a store name of its own, builds its controllers, and then
 * lets the event loop settle before it is drawn. The landing's API client never completes a
 * request, so what the screen shows comes from the view models and upload rows that the page
 * pushes into it. The posts list instead reads from storage, which is filled before its controller
 * exists.
 */
#include "SubmissionLandingPages.h"

#include "FeedScreenPages.h"
#include "ProfileScreenPages.h"
#include "SeededOrganisation.h"

#include "API/SubmissionLandingApiProtocol.h"
#include "API/ZRJSONDecoder.h"
#include "Application/SubmissionModuleFactory.h"
#include "Controllers/Submission/SubmissionSummaryPostsViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/SubmissionSummaryFeedSource.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace submissionlandingpages {
namespace {

using namespace ferrolin;

/// A landing client whose requests never answer: the page hands the screen its answers
/// itself, or leaves it loading.
class UnansweredLandingApi : public SubmissionLandingApiProtocol {
public:
    // The completion is dropped without being called, so no late answer can replace what a page
    // has set.
    void getStatistics(StatisticsCompletion) override {}
    void getSummary(SummaryCompletion) override {}
};

// Handles what is already queued, and what that work queues in turn, over 30 passes, then lays out
// once. processEvents does not wait for new events, so a slow timer or thread may still be
// unfinished afterwards.
void settle(ui::Window& window) {
    for (int turn = 0; turn < 30; ++turn)
        QCoreApplication::processEvents();
    window.layoutIfNeeded();
}

/// The submit tab's landing in its stack, before any answer.
SubmissionLandingViewController* showLanding(ui::Window& window) {
    SessionCache& session = SessionCache::sharedInstance();
    auto landing = std::make_shared<SubmissionLandingController>(
        std::make_shared<UnansweredLandingApi>(), Storage::shared(), session);
    auto screen = std::make_shared<SubmissionLandingViewController>(
        nullptr, SubmissionModuleFactory::make({}, session), landing);
    auto stack = std::make_shared<ui::NavigationController>(screen);
    stack->setNavigationBarHidden(true);
    window.setRootViewController(stack);
    window.layoutIfNeeded();
    // The pointer does not own the screen: the navigation stack does, so it is valid only while
    // that stack stays in the window.
    return screen.get();
}

// Pictures named in the JSON are cached before decoding, so they are there when the views ask for
// them.
template <class T> T seeded(const QString& path) {
    const QJsonObject json = screens::SeededOrganisation::json(path);
    screens::SeededOrganisation::cachePictures(json);
    return ZRJSONDecoder().decode<T>(json);
}

// Makes an image row with a fresh random id, so two rows never share one. A picture name that is
// not found leaves the row with a null image.
SubmissionContent upload(const char* title, const char* picture, SubmissionState state) {
    SubmissionContent content;
    content.id = QUuid::createUuid();
    content.type = SubmissionContentType::image;
    content.title = QString::fromUtf8(title);
    content.image =
        screens::SeededOrganisation::picture(screens::SeededOrganisation::baseUrl() +
                                             u"/media/pictures/"_qs + QLatin1String(picture))
            .toQImage();
    content.state = state;
    return content;
}

} // namespace

void loading(ui::Window& window) {
    profilescreenpages::signInAsSeededMember(u"landing-loading"_qs);
    SubmissionLandingViewController* screen = showLanding(window);
    // 18,400,000 of 46,000,000 bytes puts the upload at 40 percent.
    SubmissionContent video = upload("Forklift safety walkthrough", "driver-academy-trail.jpg",
                                     SubmissionState::videoUploading(18400000, 46000000));
    // The helper makes image rows, so the type is changed before the screen gets the item.
    video.type = SubmissionContentType::video;
    screen->submissionItemsDidChange({video}, false);
    settle(window);
}

void normal(ui::Window& window) {
    profilescreenpages::signInAsSeededMember(u"landing-normal"_qs);
    SubmissionLandingViewController* screen = showLanding(window);
    screen->showStatistics(SubmissionLandingStatisticsViewModel(
        seeded<SubmissionStatistics>(u"api/v2/submissions/stats-5.json"_qs), std::nullopt));
    screen->showSummary(SubmissionLandingSummaryViewModel(
                            seeded<SubmissionSummary>(u"api/v2/submissions/summary-101.json"_qs)),
                        std::nullopt);
    // Two rows in different states, so compressing and submitting can be seen together.
    screen->submissionItemsDidChange(
        {upload("New forklifts at the Porto depot", "ev-charging-depot.jpg",
                SubmissionState::compressing()),
         upload("Team breakfast on Friday", "my-team-breakfast-office.jpg",
                SubmissionState::submitting())},
        false);
    settle(window);
}

void empty(ui::Window& window) {
    profilescreenpages::signInAsSeededMember(u"landing-empty"_qs);
    SubmissionLandingViewController* screen = showLanding(window);
    // One row list is empty and the other holds a single row, whose label is percent-encoded text.
    screen->showStatistics(SubmissionLandingStatisticsViewModel(
        SubmissionStatistics{
            std::vector<SubmissionStatistics::Row>{},
            std::vector{SubmissionStatistics::Row{1500, u"posts%20this%20month"_qs}}},
        std::nullopt));
    // A default-constructed summary stands for a member without posts.
    screen->showSummary(SubmissionLandingSummaryViewModel(SubmissionSummary()), std::nullopt);
    // The failed state carries its error, so the row has a message to work with.
    screen->submissionItemsDidChange(
        {upload("Harbour walk photos", "harbour-walk-harbor.jpg",
                SubmissionState::failed(ZRAPIError(u"The service is down"_qs)))},
        false);
    settle(window);
}

void postsList(ui::Window& window) {
    profilescreenpages::signInAsSeededMember(u"landing-posts"_qs);
    const auto summary = seeded<SubmissionSummary>(u"api/v2/submissions/summary-101.json"_qs);
    // The items are stored under the identifier of a feed source with the same state and program
    // as the list below. If either differed, they would be filed under another feed.
    Storage::shared().storeFeedItems(
        summary.publishedItems,
        SubmissionSummaryFeedSource(SubmissionSummaryContentState::published,
                                    SessionCache::sharedInstance().program())
            .identifier(),
        std::nullopt, false);
    // A blank controller lies at the bottom of the stack, so the list is a pushed screen with
    // something to go back to.
    auto landing = std::make_shared<ui::ViewController>();
    auto stack = std::make_shared<ui::NavigationController>(landing);
    stack->pushViewController(std::make_shared<SubmissionSummaryPostsViewController>(
                                  SubmissionSummaryContentState::published,
                                  std::make_shared<screens::feedscreenpages::HeldFeedFactory>()),
                              false);
    window.setRootViewController(stack);
    settle(window);
}

} // namespace submissionlandingpages
