// Answers that list far more than a screen shows, as the real screens meet them. The answers
// come over loopback from the test service, run as a child process on a copy of its seeded data
// with the answers' files replaced (LongAnswerService.h).
//
// Lists of 20 or 100,000 elements, cut by the client to what the screen reads:
// - the assistant landing opened over 20 or 100,000 unacknowledged notifications
//   (BM_LongAnswerLanding);
// - a search whose find answer lists 20 or 100,000 results in its carousel
//   (BM_LongAnswerSearch);
// - the profile's following list of 20 or 100,000 channels read through its client
//   (BM_LongAnswerFollowing);
// - the first page of the home feed answered with 20 or 100,000 items, fetched through the feed
//   factory into the store (BM_LongAnswerFeed);
// - the profile's recent activity and bookmarks answered with 20 or 100,000 items, fetched
//   through the feed factory as the profile asks for them and made into the short list's model
//   (BM_LongAnswerActivity, BM_LongAnswerBookmarks).
//
// Lists of 20, 300 or 1,000 elements, each the seeded answer with every list repeating its
// first element that many times (`withListsOf`: the lists inside those elements stay as
// seeded, since a list of 1,000 elements each listing 1,000 would pass the client's bound), all
// of them read and shown:
// - the search screen opened on the bootstrap's greeting and the initial search's answer
//   (BM_LongAnswerInitialSearch);
// - the assistant landing opened with no notifications, so that it shows the bootstrap's landing
//   (its buttons) beside the quick-access buttons; the bootstrap is fetched in the measure
//   (BM_LongAnswerBootstrapLanding);
// - a find answer whose carousel and buttons list that many (BM_LongAnswerFindCarousel);
// - the submit tab's landing over the member's figures and the summary's four lists
//   (BM_LongAnswerSubmitSummary);
// - the profile over the member's followed channels (BM_LongAnswerFollowedChannels);
// and the home feed's first page of 20 content items whose descriptions are 400,000 characters
// long, fetched, stored and shown (BM_LongAnswerLongTexts).
//
// Answers with every list at the length the app keeps, lists inside lists included (the full
// size, against every list 20 long), each near the client's bound of 16 MiB:
// - a find answer of 858 messages, each a carousel of 50 results and 50 buttons
//   (BM_LongAnswerFindFull);
// - the profile's followed channels as 122 carousels of 50 cards of 50 buttons
//   (BM_LongAnswerFollowedFull);
// - the home feed's first page of 20 items whose descriptions, or titles and descriptions, are
//   400,000 characters long (BM_LongAnswerLongTexts with a second argument), and the screen's
//   refresh to another such page (BM_LongAnswerLongTextsRefresh).
//
// BM_ParseLongAnswer is the parsing thread's share of the landing's 100,000 notifications: the
// body checked and parsed by the serializer, whole (0) or with its lists cut to the landing's
// page of 10 (1). It is also what a stop of the app waits for when it comes during a parse.
//
// Counters: the longest gap between ticks of a 2 ms timer on the main thread while the screen
// loads (stall_ms, the largest over the iterations), the peak resident size over the
// iteration's (peak_MiB, from VmHWM, reset before each) and its growth over the resident size
// at the iteration's start (growth_MiB), and the answer's size (answer_MiB).
#include "API/AssistantAPI.h"
#include "API/BoundedAnswer.h"
#include "API/ContentChannelsAPI.h"
#include "API/ProfileAPI.h"
#include "API/SubmissionLandingAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRFeedAPIFactory.h"
#include "Application/SubmissionModuleFactory.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/Profile/ProfileController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/Profile/ProfileViewModel.h"
#include "Controllers/Submission/SubmissionLandingController.h"
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/BookmarkFeedSource.h"
#include "Models/FeedSourceObject.h"
#include "Modules/Assistant/AssistantLandingController.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Assistant/AssistantModuleController.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Views/Carousel/CarouselViewModel.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/Following/FollowingCarouselViewModel.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ShortList/ShortListViewModel.h"

#include "LongAnswerService.h"
#include "tests/support/LongTextPage.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace ferrolin;
using namespace longanswer;

namespace {

/// `count` elements made by `element` (given 1, 2, ...), as a JSON array's text.
QByteArray jsonList(int count, const std::function<QByteArray(int)>& element) {
    QByteArray list = "[";
    for (int index = 1; index <= count; ++index) {
        if (index > 1)
            list += ',';
        list += element(index);
    }
    return list + ']';
}

QByteArray notifications(int count) {
    return R"({"assistant":)" +
           jsonList(count,
                    [](int index) {
                        const QByteArray n = QByteArray::number(index);
                        return R"({"id":")" + n +
                               R"(","author_type":"system","name":"Assistant","text":"Notice%20)" +
                               n + R"(","subject":{"type":"notification","title":"Story )" + n +
                               R"(","endpoint":"zr://post/1187"}})";
                    }) +
           '}';
}

QByteArray findAnswer(int count) {
    return R"({"search":[{"author_type":"bot","author":"assistant","name":"ZU Vov",)"
           R"("text":"Here%20is%20what%20I%20found","subject":{"type":"carousel","items":)" +
           jsonList(count,
                    [](int index) {
                        const QByteArray n = QByteArray::number(index);
                        return R"({"id":"c)" + n + R"(","type":"content","title":"Result )" + n +
                               R"(","deeplink_url":"zr://post/1183"})";
                    }) +
           "}}]}";
}

/// A channel's follow card, the element of the followed channels' carousel and of the feed.
QByteArray channelCard(int index) {
    const QByteArray n = QByteArray::number(index);
    return R"({"type":"cta","attributes":{"id":)" + n + R"(,"subject_id":")" + n +
           R"(","subtype":"channel_follow","title":"Channel )" + n + R"(","buttons":[]}})";
}

QByteArray followedChannels(int count) {
    return R"({"feed":[{"type":"carousel","attributes":{"id":1901,)"
           R"("published_at":"2019-03-01T10:00:00Z","cards":)" +
           jsonList(count, channelCard) + "}}]}";
}

QByteArray homeFeed(int count) {
    return R"({"feed":)" + jsonList(count, channelCard) + '}';
}

/// A post or bookmark of the profile's short lists, as small as the service sends one.
QByteArray contentItem(int index) {
    const QByteArray n = QByteArray::number(index);
    return R"({"type":"content","attributes":{"id":)" + n +
           R"(,"liked":false,"can_share":true,"content_channel_ids":[],"content_host":"",)"
           R"("is_featured":false,"bookmarked":true,"prepopulated_text":"","reaction_counts":{},)"
           R"("shared_to_social_networks":[],"content_channels":[],"viewed":false,"buttons":[],)"
           R"("orientation":"portrait","publication_state":"published","title":"Story )" +
           n + R"("}})";
}

/// The profile's activity or bookmarks page: 20 stories, then follow cards up to `count` (a
/// story is twice a card's length, and 100,000 of them would pass the client's bound).
QByteArray profileContents(int count) {
    return R"({"contents":)" +
           jsonList(
               count,
               [](int index) { return index <= 20 ? contentItem(index) : channelCard(index); }) +
           '}';
}

/// The seeded member signed in against a service whose landing notifications, find answer,
/// followed channels, first home page and profile pages list `count` elements each.
const LongAnswerService& signedInWithItems(int count) {
    return signedInAt(u"items-%1"_qs.arg(count), [count] {
        return std::vector<ServedFile>{
            {"api/v3/assistant/notifications-unacknowledged.json", notifications(count)},
            {"api/v3/assistant/search.json", findAnswer(count)},
            {"api/v2/profiles/following-5.json", followedChannels(count)},
            {"api/v2/feeds/home-101-page1.json", homeFeed(count)},
            {"api/v2/feeds/posts-101.json", profileContents(count)},
            {"api/v2/feeds/bookmarks-101.json", profileContents(count)},
        };
    });
}

/// Each case with 20 items and with 100,000, three iterations, in wall-clock milliseconds.
void twentyAndAHundredThousandItems(benchmark::internal::Benchmark* cases) {
    cases->Arg(20)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

/// Each iteration shows the screen that `make` gives in a window, lets `start` act on it, and
/// measures until `loaded` holds and the screen has been drawn once; then the screen goes and
/// `cleanUp` runs, outside the measure.
template <class Screen>
void measureScreenLoads(benchmark::State& state,
                        const std::function<std::shared_ptr<Screen>()>& make,
                        const std::function<void(Screen&)>& start,
                        const std::function<bool(Screen&)>& loaded,
                        const std::function<void()>& cleanUp, const char* failure) {
    ui::Window window;
    window.makeKeyAndVisible();
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LoadMeasure measure;
        std::shared_ptr<Screen> screen = make();
        window.setRootViewController(screen);
        window.layoutIfNeeded();
        start(*screen);
        if (!foundation::RunLoop::runUntil([&] { return loaded(*screen); }, 60000))
            qFatal("%s", failure);
        window.layoutIfNeeded();
        window.render(&frame);
        foundation::RunLoop::runFor(0);
        measure.finish();
        state.PauseTiming();
        window.setRootViewController(nullptr);
        screen.reset();
        foundation::RunLoop::runFor(0);
        cleanUp();
        // What the clean-up leaves to later turns of the loop (the store's checkpoint of the
        // log its deletions wrote) is its own work, not the next load's.
        foundation::RunLoop::runFor(50);
        state.ResumeTiming();
    }
}

/// A search screen of the default kind over `api`, as the assistant opens it.
std::shared_ptr<AssistantSearchViewController>
searchScreen(const std::shared_ptr<AssistantAPI>& api) {
    return std::make_shared<AssistantSearchViewController>(
        std::make_unique<AssistantSearchController>(AssistantSearchType::searchDefault, api,
                                                    AssistantStore::shared(),
                                                    SessionCache::sharedInstance()));
}

/// How many rows the screen's list shows.
int shownRows(ui::CollectionView& list) {
    int rows = 0;
    for (int section = 0; section < list.numberOfSections(); ++section)
        rows += list.numberOfItems(section);
    return rows;
}

/// Each iteration opens a search screen, taps the suggestion that finds everything and measures
/// until the answer's `addedRows` rows show after the opening ones.
void measureFindAnswer(benchmark::State& state, const LongAnswerService& service, int addedRows) {
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs),
                                                    SessionCache::sharedInstance());
    const AssistantSearchButton everything{u"Everything"_qs,
                                           u"v3/programs/101/users/5/assistant/find"_qs, u"GET"_qs};
    int opening = 0;
    measureScreenLoads<AssistantSearchViewController>(
        state, [&] { return searchScreen(api); },
        [&](AssistantSearchViewController& search) {
            opening = shownRows(*search.collectionView());
            search.suggestionTapped(everything);
        },
        [&](AssistantSearchViewController& search) {
            return !search.searchController().isLoading() &&
                   shownRows(*search.collectionView()) >= opening + addedRows;
        },
        [] { Storage::shared().deleteAllObjects(AssistantStore::shared()); },
        "the search did not answer");
}

/// The assistant's landing over `api`, as the assistant tab opens it.
std::shared_ptr<AssistantLandingViewController>
landingScreen(const std::shared_ptr<AssistantAPI>& api) {
    return std::make_shared<AssistantLandingViewController>(
        std::make_shared<AssistantModuleController>(nullptr,
                                                    std::weak_ptr<ApplicationRouterProtocol>()),
        std::make_unique<AssistantLandingController>(api, SessionCache::sharedInstance()));
}

void BM_LongAnswerLanding(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    SessionCache& session = SessionCache::sharedInstance();
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs), session);
    measureScreenLoads<AssistantLandingViewController>(
        state, [&] { return landingScreen(api); }, [](AssistantLandingViewController&) {},
        [](AssistantLandingViewController& landing) {
            return landing.loadingSpinner() &&
                   !landing.notificationsStackView()->subviews().empty() &&
                   !landing.loadingSpinner()->isAnimating();
        },
        [] {}, "the landing did not load");
    LoadMeasure::report(
        state, double(service.answerBytes("api/v3/assistant/notifications-unacknowledged.json")));
}
BENCHMARK(BM_LongAnswerLanding)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerSearch(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    // The member's query, then the reply's message and its carousel.
    measureFindAnswer(state, service, 3);
    LoadMeasure::report(state, double(service.answerBytes("api/v3/assistant/search.json")));
}
BENCHMARK(BM_LongAnswerSearch)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerFollowing(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    ProfileAPI profiles(service.clientAt(u"/api/v2"_qs), SessionCache::sharedInstance());
    size_t channels = 0;
    for (auto _ : state) {
        LoadMeasure measure;
        bool answered = false;
        profiles.getFollowingChannels(5, [&](const auto& followed, const auto&) {
            channels = followed ? followed->size() : 0;
            answered = true;
        });
        if (!foundation::RunLoop::runUntil([&] { return answered; }, 60000))
            qFatal("the followed channels did not come");
        foundation::RunLoop::runFor(0);
        measure.finish();
    }
    LoadMeasure::report(state, double(service.answerBytes("api/v2/profiles/following-5.json")));
    state.counters["channels"] = double(channels);
}
BENCHMARK(BM_LongAnswerFollowing)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerFeed(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    const auto factory = std::make_shared<ZRFeedAPIFactory>(
        service.clientAt(u"/api/v2"_qs), std::make_shared<Storage>(), nullptr, nullptr);
    const auto home = std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                                   SessionCache::sharedInstance().program());
    size_t items = 0;
    for (auto _ : state) {
        LoadMeasure measure;
        std::atomic<int> outcome = 0; // 1 stored, -1 failed
        factory->fetch(home, 0, [&](bool success, const ZRFeedAPIFactory::Result&) {
            outcome = success ? 1 : -1;
        });
        if (!foundation::RunLoop::runUntil([&] { return outcome != 0; }, 120000) || outcome < 0)
            qFatal("the feed page was not stored");
        foundation::RunLoop::runFor(0);
        measure.finish();
        items =
            size_t(FeedSourceObject::findOrCreate(home->identifier(), objectdb::Database::open())
                       .items()
                       .count());
    }
    LoadMeasure::report(state, double(service.answerBytes("api/v2/feeds/home-101-page1.json")));
    state.counters["stored"] = double(items);
}
BENCHMARK(BM_LongAnswerFeed)->Apply(twentyAndAHundredThousandItems);

/// Each iteration fetches the short list of `source` as the profile does, through the feed
/// factory with the short list's length, and makes the list's model from the page it answers
/// with, on the main thread.
void measureProfileShortList(benchmark::State& state, const LongAnswerService& service,
                             const std::shared_ptr<const FeedSource>& source, const char* file) {
    const auto factory = std::make_shared<ZRFeedAPIFactory>(
        service.clientAt(u"/api/v2"_qs), std::make_shared<Storage>(), nullptr, nullptr);
    size_t rows = 0;
    for (auto _ : state) {
        LoadMeasure measure;
        std::optional<ZRFeedAPIFactory::Result> answer;
        QObject context;
        factory->fetch(source, ProfileController::shortListItemCount,
                       [&context, &answer](bool, const ZRFeedAPIFactory::Result& result) {
                           QMetaObject::invokeMethod(&context,
                                                     [&answer, result] { answer = result; });
                       });
        if (!foundation::RunLoop::runUntil([&] { return answer.has_value(); }, 120000) ||
            !answer->body)
            qFatal("the short list's page did not come");
        const std::shared_ptr<const ShortListViewModel> model =
            ProfileController::shortListModel(answer->body, source->type, true);
        rows = model && model->allItems ? model->allItems->size() : 0;
        answer.reset();
        foundation::RunLoop::runFor(0);
        measure.finish();
    }
    LoadMeasure::report(state, double(service.answerBytes(file)));
    state.counters["rows"] = double(rows);
}

void BM_LongAnswerActivity(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    const SessionCache& session = SessionCache::sharedInstance();
    measureProfileShortList(state, service,
                            std::make_shared<FeedSource>(FeedType::posts, std::nullopt,
                                                         session.profile()->userId,
                                                         session.program()),
                            "api/v2/feeds/posts-101.json");
}
BENCHMARK(BM_LongAnswerActivity)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerBookmarks(benchmark::State& state) {
    const LongAnswerService& service = signedInWithItems(int(state.range(0)));
    const SessionCache& session = SessionCache::sharedInstance();
    measureProfileShortList(state, service,
                            std::make_shared<BookmarkFeedSource>(BookmarkSorting::shortList,
                                                                 session.profile()->userId,
                                                                 session.program()),
                            "api/v2/feeds/bookmarks-101.json");
}
BENCHMARK(BM_LongAnswerBookmarks)->Apply(twentyAndAHundredThousandItems);

/// Each case with every list of its answers 20, 300 and 1,000 long, three iterations, in
/// wall-clock milliseconds.
void listsOf20To1000(benchmark::internal::Benchmark* cases) {
    cases->Arg(20)
        ->Arg(300)
        ->Arg(1000)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

/// The seeded answer at `path` with every list `count` long.
QByteArray seededWithListsOf(const char* path, int count) {
    return jsonText(withListsOf(seededAnswer(path), count));
}

/// The seeded member signed in against a service whose seeded answers at `paths` have every
/// list `count` long (started once per `shape` and count).
const LongAnswerService& signedInWithSeededLists(const QString& shape, int count,
                                                 const std::vector<const char*>& paths) {
    return signedInAt(shape + u'-' + QString::number(count), [count, paths] {
        std::vector<ServedFile> files;
        for (const char* path : paths)
            files.emplace_back(path, seededWithListsOf(path, count));
        return files;
    });
}

/// The combined size of the served files at `paths`.
double answersBytes(const LongAnswerService& service, std::initializer_list<const char*> paths) {
    double bytes = 0;
    for (const char* path : paths)
        bytes += double(service.answerBytes(path));
    return bytes;
}

// The served files of the cases with lists of 20 to 1,000 elements.
constexpr const char* bootstrapFile = "api/v3/assistant/bootstrap.json";
constexpr const char* initialFile = "api/v3/assistant/initial-search.json";
constexpr const char* notificationsFile = "api/v3/assistant/notifications-unacknowledged.json";
constexpr const char* findFile = "api/v3/assistant/search.json";
constexpr const char* statisticsFile = "api/v2/submissions/stats-5.json";
constexpr const char* summaryFile = "api/v2/submissions/summary-101.json";
constexpr const char* followingFile = "api/v2/profiles/following-5.json";
constexpr const char* pageFile = "api/v2/feeds/home-101-page1.json";

/// Fetches the assistant's bootstrap into the session, as the app does before it opens the
/// assistant.
void fetchBootstrap(AssistantAPI& api) {
    std::optional<std::optional<ZRAPIError>> fetched;
    api.getBootstrap([&](const auto&, const std::optional<ZRAPIError>& error) { fetched = error; });
    if (!foundation::RunLoop::runUntil([&] { return fetched.has_value(); }, 60000) || *fetched ||
        !SessionCache::sharedInstance().assistantBootstrap())
        qFatal("no assistant bootstrap");
}

void BM_LongAnswerInitialSearch(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service =
        signedInWithSeededLists(u"initial-search"_qs, count, {bootstrapFile, initialFile});
    SessionCache& session = SessionCache::sharedInstance();
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs), session);
    fetchBootstrap(*api);
    measureScreenLoads<AssistantSearchViewController>(
        state, [&] { return searchScreen(api); }, [](AssistantSearchViewController&) {},
        // The bootstrap's greetings, then the initial answer's messages, one row each.
        [count](AssistantSearchViewController& search) {
            return shownRows(*search.collectionView()) == 2 * count;
        },
        [] { Storage::shared().deleteAllObjects(AssistantStore::shared()); },
        "the initial search did not answer");
    LoadMeasure::report(state, answersBytes(service, {bootstrapFile, initialFile}));
}
BENCHMARK(BM_LongAnswerInitialSearch)->Apply(listsOf20To1000);

void BM_LongAnswerBootstrapLanding(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service = signedInAt(u"bootstrap-%1"_qs.arg(count), [count] {
        return std::vector<ServedFile>{{bootstrapFile, seededWithListsOf(bootstrapFile, count)},
                                       {notificationsFile, R"({"assistant":[]})"}};
    });
    SessionCache& session = SessionCache::sharedInstance();
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs), session);
    measureScreenLoads<AssistantLandingViewController>(
        state,
        [&] {
            fetchBootstrap(*api);
            return landingScreen(api);
        },
        [](AssistantLandingViewController&) {},
        [](AssistantLandingViewController& landing) {
            return landing.loadingSpinner() && !landing.loadingSpinner()->isAnimating() &&
                   !landing.emptyStateContainerView()->isHidden();
        },
        [&session] { session.setAssistantBootstrap(std::nullopt); }, "the landing did not load");
    LoadMeasure::report(state, answersBytes(service, {bootstrapFile}));
}
BENCHMARK(BM_LongAnswerBootstrapLanding)->Apply(listsOf20To1000);

/// The seeded answer at `path` whose list `list` holds its first element alone, every list in
/// that element's `field` `count` long.
QByteArray seededWithInnerListsOf(const char* path, const QString& list, const QString& field,
                                  int count) {
    QJsonObject answer = seededAnswer(path).toObject();
    QJsonObject element = answer.value(list).toArray().first().toObject();
    element.insert(field, withListsOf(element.value(field), count));
    answer.insert(list, QJsonArray{element});
    return jsonText(answer);
}

void BM_LongAnswerFindCarousel(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service = signedInAt(u"find-%1"_qs.arg(count), [count] {
        // One message, whose carousel and buttons list `count` each.
        return std::vector<ServedFile>{
            {findFile, seededWithInnerListsOf(findFile, u"search"_qs, u"subject"_qs, count)}};
    });
    // The member's query, the reply's message, its carousel and its buttons.
    measureFindAnswer(state, service, 4);
    LoadMeasure::report(state, answersBytes(service, {findFile}));
}
BENCHMARK(BM_LongAnswerFindCarousel)->Apply(listsOf20To1000);

void BM_LongAnswerSubmitSummary(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service =
        signedInWithSeededLists(u"summary"_qs, count, {statisticsFile, summaryFile});
    SessionCache& session = SessionCache::sharedInstance();
    const auto client = service.clientAt(u"/api/v2"_qs);
    measureScreenLoads<SubmissionLandingViewController>(
        state,
        [&] {
            return std::make_shared<SubmissionLandingViewController>(
                nullptr, SubmissionModuleFactory::make({}, session),
                std::make_shared<SubmissionLandingController>(
                    std::make_shared<SubmissionLandingAPI>(client, session), Storage::shared(),
                    session));
        },
        [](SubmissionLandingViewController&) {},
        // The member's figures after the first (which heads the panel), as many as the panel
        // shows, and the lists.
        [](SubmissionLandingViewController& landing) {
            return !landing.statisticsStackView()->arrangedSubviews().empty() &&
                   landing.shortListsContainerStackView()->arrangedSubviews().size() == 5;
        },
        [] {}, "the submit tab's landing did not load");
    LoadMeasure::report(state, answersBytes(service, {statisticsFile, summaryFile}));
}
BENCHMARK(BM_LongAnswerSubmitSummary)->Apply(listsOf20To1000);

/// Whether a short list of the profile has its answer.
bool answered(const ShortListView* list) {
    return list && list->viewModel() && list->viewModel()->visibleItems().has_value();
}

/// Each iteration opens the profile over `service`'s followed channels, whose first carousel
/// lists `cards` cards, and measures until they show with the short lists beside them.
void measureFollowedChannels(benchmark::State& state, const LongAnswerService& service, int cards) {
    SessionCache& session = SessionCache::sharedInstance();
    const auto client = service.clientAt(u"/api/v2"_qs);
    // A followed channel shows as the stored channel it names: the program's channels are
    // stored first, as the app does at start.
    ContentChannelsAPI channels(client, session);
    std::optional<std::optional<ZRAPIError>> stored;
    channels.fetchChannels([&](const std::optional<ZRAPIError>& error) { stored = error; });
    if (!foundation::RunLoop::runUntil([&] { return stored.has_value(); }, 10000) || *stored)
        qFatal("the channels were not stored");
    const ProfileController::Services services{
        std::make_shared<ProfileAPI>(client, session),
        std::make_shared<ZRFeedAPIFactory>(client, std::make_shared<Storage>(), nullptr, nullptr),
        &channels, nullptr};
    measureScreenLoads<ProfileViewController>(
        state,
        [&] {
            return std::make_shared<ProfileViewController>(
                std::make_unique<ProfileController>(std::nullopt, services, session),
                ProfileViewModel::make(true));
        },
        [](ProfileViewController&) {},
        // The channels (and the explore card after them), and the short lists beside them.
        [cards](ProfileViewController& profile) {
            const FollowingCarouselView* following = profile.followingCarouselView();
            if (!following)
                return false;
            const auto& shown = following->viewModel()->carouselViewModel->items;
            return shown && shown->size() == size_t(cards + 1) &&
                   answered(profile.bookmarkShortListView()) &&
                   answered(profile.activityShortListView());
        },
        [] {}, "the profile did not load");
    LoadMeasure::report(state, answersBytes(service, {followingFile}));
}

void BM_LongAnswerFollowedChannels(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service = signedInAt(u"followed-%1"_qs.arg(count), [count] {
        // One carousel of `count` channels.
        return std::vector<ServedFile>{
            {followingFile,
             seededWithInnerListsOf(followingFile, u"feed"_qs, u"attributes"_qs, count)}};
    });
    measureFollowedChannels(state, service, count);
}
BENCHMARK(BM_LongAnswerFollowedChannels)->Apply(listsOf20To1000);

/// The home feed's first page: 20 of the seeded page's first content item, each under its own
/// id from `firstId` on, with a description of `length` characters (words of one to nine
/// letters), and a title as long when `longTitles`.
QByteArray longTextPage(int length, bool longTitles, int firstId) {
    QJsonObject item;
    for (const QJsonValue element : seededAnswer(pageFile).toObject().value(u"feed"_qs).toArray()) {
        if (element.toObject().value(u"type"_qs) == u"content"_qs) {
            item = element.toObject();
            break;
        }
    }
    return testsupport::longTextPage(item, length, longTitles, firstId);
}

/// The first id of the long-text pages' items.
constexpr int longTextFirstId = 70000;

/// A screen of the home feed fetched through `service`'s feed factory.
std::shared_ptr<FeedViewController> homeFeedScreen(const LongAnswerService& service) {
    return std::make_shared<FeedViewController>(
        std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                     SessionCache::sharedInstance().program()),
        std::make_shared<ZRFeedAPIFactory>(service.clientAt(u"/api/v2"_qs),
                                           std::make_shared<Storage>(), nullptr, nullptr));
}

/// Whether `feed` shows the 20 items of the long-text page whose ids start at `firstId`.
bool showsLongTextPage(const FeedViewController& feed, int firstId) {
    const auto& items = feed.controller()->feedItems();
    return feed.tableView()->numberOfRows(0) == 20 && !items.empty() &&
           items.front()->Id == firstId;
}

/// Arguments: the texts' length (20 or 400,000 characters), and whether the titles are as long
/// as the descriptions (1) or the seeded ones (0).
void BM_LongAnswerLongTexts(benchmark::State& state) {
    const int length = int(state.range(0));
    const bool longTitles = state.range(1) != 0;
    const LongAnswerService& service =
        signedInAt(u"long-texts-%1-%2"_qs.arg(length).arg(longTitles), [=] {
            return std::vector<ServedFile>{
                {pageFile, longTextPage(length, longTitles, longTextFirstId)}};
        });
    measureScreenLoads<FeedViewController>(
        state, [&] { return homeFeedScreen(service); }, [](FeedViewController&) {},
        [](FeedViewController& feed) { return showsLongTextPage(feed, longTextFirstId); },
        [] { Storage::shared().deleteAllObjects(); }, "the feed page did not load");
    LoadMeasure::report(state, answersBytes(service, {pageFile}));
}
BENCHMARK(BM_LongAnswerLongTexts)
    ->ArgsProduct({{20, 400000}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The size of the store's write-ahead log file, in MiB (0 when there is none).
double storeLogMiB() {
    const QString store = objectdb::Configuration::defaultConfiguration().filePath;
    return double(QFileInfo(store + u"-wal"_qs).size()) / 1024 / 1024;
}

/// The home feed's screen shows a page of 20 items whose titles and descriptions are the
/// argument's length; each iteration refreshes it to another such page (other ids). log_MiB is
/// the store's write-ahead log file after the last refresh: the log is written over from its
/// start once it was copied into the store, so its file keeps the length of the longest stretch
/// of writes that found it not yet copied (or held by a reader).
void BM_LongAnswerLongTextsRefresh(benchmark::State& state) {
    const int length = int(state.range(0));
    LongAnswerService& service = signedInAt(u"long-texts-refresh-%1"_qs.arg(length), [=] {
        return std::vector<ServedFile>{{pageFile, longTextPage(length, true, longTextFirstId)}};
    });
    ui::Window window;
    window.makeKeyAndVisible();
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    const std::shared_ptr<FeedViewController> feed = homeFeedScreen(service);
    window.setRootViewController(feed);
    window.layoutIfNeeded();
    int shown = longTextFirstId;
    if (!foundation::RunLoop::runUntil([&] { return showsLongTextPage(*feed, shown); }, 60000))
        qFatal("the feed page did not load");
    for (auto _ : state) {
        state.PauseTiming();
        const int next = shown + 100;
        service.serve({{pageFile, longTextPage(length, true, next)}});
        foundation::RunLoop::runFor(0);
        state.ResumeTiming();
        LoadMeasure measure;
        feed->refresh(false);
        if (!foundation::RunLoop::runUntil([&] { return showsLongTextPage(*feed, next); }, 60000))
            qFatal("the feed was not refreshed");
        window.layoutIfNeeded();
        window.render(&frame);
        foundation::RunLoop::runFor(0);
        measure.finish();
        shown = next;
    }
    state.counters["log_MiB"] = storeLogMiB();
    window.setRootViewController(nullptr);
    LoadMeasure::report(state, answersBytes(service, {pageFile}));
    Storage::shared().deleteAllObjects();
}
BENCHMARK(BM_LongAnswerLongTextsRefresh)
    ->Arg(20)
    ->Arg(400000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The log after 7 and 13 refreshes of the 15 MB page; each in a process of its own, since the
// log's file outlasts a case.
BENCHMARK(BM_LongAnswerLongTextsRefresh)
    ->Arg(400000)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LongAnswerLongTextsRefresh)
    ->Arg(400000)
    ->Iterations(13)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Every list 20 long, or at the full size of each shape.
void twentyAndFull(benchmark::internal::Benchmark* cases, int full) {
    cases->Arg(20)->Arg(full)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

/// The length of the lists inside the full shapes' elements.
constexpr int fullInnerLength = 50;

/// `element` `count` times, `place` making each copy its own (given the copy and its index).
QJsonArray copies(const QJsonValue& element, int count,
                  const std::function<void(QJsonObject&, int)>& place = {}) {
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        QJsonObject copy = element.toObject();
        if (place)
            place(copy, index);
        list.append(copy);
    }
    return list;
}

/// The seeded find answer with `count` messages, each a carousel of as many results (the
/// seeded ones in turn, each under its own id) and as many buttons, up to 50.
QByteArray fullFindAnswer(int count) {
    const int inner = std::min(count, fullInnerLength);
    QJsonObject answer = seededAnswer(findFile).toObject();
    QJsonObject message = answer.value(u"search"_qs).toArray().first().toObject();
    QJsonObject subject = message.value(u"subject"_qs).toObject();
    const QJsonArray results = subject.value(u"items"_qs).toArray();
    QJsonArray items;
    for (int index = 0; index < inner; ++index) {
        QJsonObject result = results.at(index % results.size()).toObject();
        result.insert(u"id"_qs, u"r%1"_qs.arg(index));
        items.append(result);
    }
    subject.insert(u"items"_qs, items);
    subject.insert(u"buttons"_qs, copies(subject.value(u"buttons"_qs).toArray().first(), inner));
    message.insert(u"subject"_qs, subject);
    answer.insert(u"search"_qs, copies(message, count));
    return jsonText(answer);
}

void BM_LongAnswerFindFull(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service = signedInAt(u"find-full-%1"_qs.arg(count), [count] {
        return std::vector<ServedFile>{{findFile, fullFindAnswer(count)}};
    });
    // The member's query, then each message with its carousel and its buttons.
    measureFindAnswer(state, service, 1 + 3 * count);
    LoadMeasure::report(state, answersBytes(service, {findFile}));
}
BENCHMARK(BM_LongAnswerFindFull)->Apply([](auto* cases) { twentyAndFull(cases, 858); });

/// The seeded followed channels as `count` carousels of as many cards of as many buttons, up
/// to 50, each carousel and card under its own id.
QByteArray fullFollowedChannels(int count) {
    const int inner = std::min(count, fullInnerLength);
    QJsonObject answer = seededAnswer(followingFile).toObject();
    QJsonObject carousel = answer.value(u"feed"_qs).toArray().first().toObject();
    QJsonObject attributes = carousel.value(u"attributes"_qs).toObject();
    QJsonObject card = attributes.value(u"cards"_qs).toArray().first().toObject();
    QJsonObject cardAttributes = card.value(u"attributes"_qs).toObject();
    cardAttributes.insert(u"buttons"_qs,
                          copies(cardAttributes.value(u"buttons"_qs).toArray().first(), inner));
    card.insert(u"attributes"_qs, cardAttributes);
    attributes.insert(u"cards"_qs, copies(card, inner, [](QJsonObject& copy, int index) {
                          QJsonObject own = copy.value(u"attributes"_qs).toObject();
                          own.insert(u"id"_qs, 20000 + index);
                          copy.insert(u"attributes"_qs, own);
                      }));
    carousel.insert(u"attributes"_qs, attributes);
    answer.insert(u"feed"_qs, copies(carousel, count, [](QJsonObject& copy, int index) {
                      QJsonObject own = copy.value(u"attributes"_qs).toObject();
                      own.insert(u"id"_qs, 1901 + index);
                      copy.insert(u"attributes"_qs, own);
                  }));
    return jsonText(answer);
}

void BM_LongAnswerFollowedFull(benchmark::State& state) {
    const int count = int(state.range(0));
    const LongAnswerService& service = signedInAt(u"followed-full-%1"_qs.arg(count), [count] {
        return std::vector<ServedFile>{{followingFile, fullFollowedChannels(count)}};
    });
    measureFollowedChannels(state, service, std::min(count, fullInnerLength));
}
BENCHMARK(BM_LongAnswerFollowedFull)->Apply([](auto* cases) { twentyAndFull(cases, 122); });

void BM_ParseLongAnswer(benchmark::State& state) {
    net::JSONResponseSerializer serializer;
    if (state.range(0))
        serializer.setListBounds(BoundedAnswer::page(10));
    net::HTTPResponse response;
    response.statusCode = 200;
    response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    response.body = notifications(100000);
    for (auto _ : state) {
        const net::JSONResponseSerializer::Result result = serializer.serialize(response);
        if (result.error)
            qFatal("the answer does not parse");
        benchmark::DoNotOptimize(result.responseObject);
    }
}
BENCHMARK(BM_ParseLongAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
