// Answers that list far more than a screen shows, as the real screens meet them: the assistant
// landing opened over 20 or 100,000 unacknowledged notifications (BM_LongAnswerLanding), a
// search whose find answer lists 20 or 100,000 results in its carousel (BM_LongAnswerSearch),
// the profile's following list of 20 or 100,000 channels read through its client
// (BM_LongAnswerFollowing), and the first page of the home feed answered with 20 or 100,000
// items, fetched through the feed factory into the store (BM_LongAnswerFeed), and the profile's
// recent activity and bookmarks answered with 20 or 100,000 items, fetched through the feed
// factory as the profile asks for them and made into the short list's model
// (BM_LongAnswerActivity, BM_LongAnswerBookmarks). The answers come
// over loopback from the test service, run as a child process on a copy of its seeded data with
// the answer's file replaced, so its own buffers stay out of this process's memory.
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
#include "API/ProfileAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Profile/ProfileController.h"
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
#include "TestServiceExecutable.h"
#include "Views/ShortList/ShortListViewModel.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/SeededSession.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace ferrolin;

namespace {

/// The longest time the main thread went without running a 2 ms timer, from start to now.
class MainThreadStallWatch {
public:
    MainThreadStallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start();
    }
    double longestMs() {
        tick();
        return double(longest_) / 1e6;
    }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

/// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const QByteArray& field) {
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    }
    qFatal("no %s in /proc/self/status", field.constData());
}

/// What an iteration measures: started before the screen opens, read once it has loaded.
class LoadMeasure {
public:
    LoadMeasure() {
        malloc_trim(0);
        QFile clearRefs(u"/proc/self/clear_refs"_qs);
        // "5" sets the peak resident size back to the present one.
        if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
            qFatal("the peak resident size cannot be reset");
        clearRefs.close();
        startMiB_ = statusMiB("VmRSS");
    }
    void finish() {
        longestStallMs_ = std::max(longestStallMs_, watch_.longestMs());
        const double peak = statusMiB("VmHWM");
        peakMiB_ = std::max(peakMiB_, peak);
        growthMiB_ = std::max(growthMiB_, peak - startMiB_);
    }
    static void report(benchmark::State& state, double answerBytes) {
        state.counters["stall_ms"] = longestStallMs_;
        state.counters["peak_MiB"] = peakMiB_;
        state.counters["growth_MiB"] = growthMiB_;
        state.counters["answer_MiB"] = answerBytes / 1024 / 1024;
        longestStallMs_ = peakMiB_ = growthMiB_ = 0;
    }

private:
    static inline double longestStallMs_ = 0;
    static inline double peakMiB_ = 0;
    static inline double growthMiB_ = 0;
    double startMiB_ = 0;
    MainThreadStallWatch watch_;
};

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

/// The test service in a child process, serving the seeded data with the landing's
/// notifications, the find answer, the member's followed channels and the first page of the
/// home feed listing `count` each.
class LongAnswerService {
public:
    explicit LongAnswerService(int count) {
        namespace fs = std::filesystem;
        const fs::path data = folder_.path().toStdString();
        fs::copy(buildpaths::testServiceDataDir, data, fs::copy_options::recursive);
        write(data / "api/v3/assistant/notifications-unacknowledged.json", notifications(count));
        write(data / "api/v3/assistant/search.json", findAnswer(count));
        write(data / "api/v2/profiles/following-5.json", followedChannels(count));
        write(data / "api/v2/feeds/home-101-page1.json", homeFeed(count));
        write(data / "api/v2/feeds/posts-101.json", profileContents(count));
        write(data / "api/v2/feeds/bookmarks-101.json", profileContents(count));
        process_.start(QString::fromUtf8(buildpaths::testServiceExecutable),
                       {u"--data"_qs, QString::fromStdString(data.string())});
        static const QRegularExpression listening(u"listening on (http://\\S+)"_qs);
        QByteArray said;
        if (!foundation::RunLoop::runUntil(
                [&] {
                    said += process_.readAllStandardOutput();
                    const auto match = listening.match(QString::fromUtf8(said));
                    if (match.hasMatch())
                        baseUrl_ = match.captured(1);
                    return !baseUrl_.isEmpty();
                },
                10000))
            qFatal("the test service did not start: %s", said.constData());
        // Its request log is not read again.
        process_.setStandardOutputFile(QProcess::nullDevice());
    }
    ~LongAnswerService() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

    const QString& baseUrl() const { return baseUrl_; }
    qint64 answerBytes(const char* file) const {
        return QFileInfo(folder_.path() + u'/' + QString::fromLatin1(file)).size();
    }
    std::shared_ptr<ZRAPIClient> clientAt(const QString& path) const {
        return std::make_shared<ZRAPIClient>(QUrl(baseUrl_ + path), std::nullopt,
                                             std::weak_ptr<Tracker>(), nullptr);
    }

private:
    static void write(const std::filesystem::path& path, const QByteArray& body) {
        if (body.size() > ZRAPIClient::maximumAnswerBytes)
            qFatal("%s is longer than the client reads", path.c_str());
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(body) != body.size())
            qFatal("%s cannot be written", path.c_str());
    }

    QTemporaryDir folder_;
    QProcess process_;
    QString baseUrl_;
};

/// The app's environment (once), and the seeded member signed in against the service for
/// `count` (started once per count).
const LongAnswerService& signedInAt(int count) {
    static testservice::TestService idle; // the environment names a service; none is asked
    static QTemporaryDir root;
    static const bool environment = [] {
        ui::setAnimationsCompleteImmediately(true);
        return testsupport::setUpAppTestEnvironment(root.path(), idle);
    }();
    if (!environment)
        qFatal("no app environment");
    static std::map<int, std::unique_ptr<LongAnswerService>> services;
    auto& service = services[count];
    if (!service)
        service = std::make_unique<LongAnswerService>(count);
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"s-1"_qs);
    session.setProgram(testsupport::seededProgram(idle, 101));
    session.setAssistantBootstrap(std::nullopt);
    session.setProgramMembership(testsupport::seededMembership());
    std::optional<std::optional<ZRAPIError>> fetched;
    ProfileAPI profiles(service->clientAt(u"/api/v2"_qs), session);
    profiles.getProfile(
        5, [&](const auto&, const std::optional<ZRAPIError>& error) { fetched = error; });
    if (!foundation::RunLoop::runUntil([&] { return fetched.has_value(); }, 10000) ||
        !session.profile())
        qFatal("no profile: %s", fetched && *fetched ? qPrintable((*fetched)->title()) : "");
    return *service;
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
        state.ResumeTiming();
    }
}

void BM_LongAnswerLanding(benchmark::State& state) {
    const LongAnswerService& service = signedInAt(int(state.range(0)));
    SessionCache& session = SessionCache::sharedInstance();
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs), session);
    measureScreenLoads<AssistantLandingViewController>(
        state,
        [&] {
            return std::make_shared<AssistantLandingViewController>(
                std::make_shared<AssistantModuleController>(
                    nullptr, std::weak_ptr<ApplicationRouterProtocol>()),
                std::make_unique<AssistantLandingController>(api, session));
        },
        [](AssistantLandingViewController&) {},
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
    const LongAnswerService& service = signedInAt(int(state.range(0)));
    SessionCache& session = SessionCache::sharedInstance();
    const auto api = std::make_shared<AssistantAPI>(service.clientAt(u"/api"_qs), session);
    const AssistantSearchButton everything{u"Everything"_qs,
                                           u"v3/programs/101/users/5/assistant/find"_qs, u"GET"_qs};
    int opening = 0;
    measureScreenLoads<AssistantSearchViewController>(
        state,
        [&] {
            return std::make_shared<AssistantSearchViewController>(
                std::make_unique<AssistantSearchController>(AssistantSearchType::searchDefault, api,
                                                            AssistantStore::shared(), session));
        },
        [&](AssistantSearchViewController& search) {
            opening = search.searchController().numberOfSections();
            search.suggestionTapped(everything);
        },
        // The member's query, then the reply's message and its carousel.
        [&](AssistantSearchViewController& search) {
            const AssistantSearchController& controller = search.searchController();
            return !controller.isLoading() && controller.numberOfSections() >= opening + 3;
        },
        [] { Storage::shared().deleteAllObjects(AssistantStore::shared()); },
        "the search did not answer");
    LoadMeasure::report(state, double(service.answerBytes("api/v3/assistant/search.json")));
}
BENCHMARK(BM_LongAnswerSearch)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerFollowing(benchmark::State& state) {
    const LongAnswerService& service = signedInAt(int(state.range(0)));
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
    const LongAnswerService& service = signedInAt(int(state.range(0)));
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
    const LongAnswerService& service = signedInAt(int(state.range(0)));
    const SessionCache& session = SessionCache::sharedInstance();
    measureProfileShortList(state, service,
                            std::make_shared<FeedSource>(FeedType::posts, std::nullopt,
                                                         session.profile()->userId,
                                                         session.program()),
                            "api/v2/feeds/posts-101.json");
}
BENCHMARK(BM_LongAnswerActivity)->Apply(twentyAndAHundredThousandItems);

void BM_LongAnswerBookmarks(benchmark::State& state) {
    const LongAnswerService& service = signedInAt(int(state.range(0)));
    const SessionCache& session = SessionCache::sharedInstance();
    measureProfileShortList(state, service,
                            std::make_shared<BookmarkFeedSource>(BookmarkSorting::shortList,
                                                                 session.profile()->userId,
                                                                 session.program()),
                            "api/v2/feeds/bookmarks-101.json");
}
BENCHMARK(BM_LongAnswerBookmarks)->Apply(twentyAndAHundredThousandItems);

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
