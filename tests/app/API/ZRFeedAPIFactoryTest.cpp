// The feed fetch factory against the test service's seeded feeds, storing into the object store
// file of a temporary container: one request per feed at a time, what is stored, and what the
// callers are told when a request or its page cannot be used.
#include "API/ZRFeedAPIFactory.h"
#include "API/ZRAPIClient.h"
#include "Controllers/Profile/ProfileController.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/Tracker.h"
#include "Models/AssistantSearchResultsFeedSource.h"
#include "Models/BookmarkFeedSource.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSourceObject.h"
#include "Models/SingleItemFeedSource.h"
#include "Models/SubmissionSummaryFeedSource.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoredFeed.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <gtest/gtest.h>

using namespace ferrolin;
using testservice::Failure;
using testsupport::answer;
using testsupport::failure;

namespace {

using Source = std::shared_ptr<const FeedSource>;

// The 101 comes back in every "program=101" query and as the second half of stored feed
// identifiers such as "1001_101". The result of fromJSON is dereferenced unchecked because this
// JSON is fixed.
Program program101() {
    return *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                          {u"default_content_channel_id"_qs, u"1001"_qs},
                                          {u"slug"_qs, u"northwind"_qs}});
}

// Only the id is filled in; the feeds of these tests need nothing else of a channel.
Channel channelWithId(qint64 id) {
    Channel channel;
    channel.id = id;
    return channel;
}

// A copy of a feed element under another id.
QJsonObject elementWithId(QJsonObject element, qint64 id) {
    // Qt's JSON objects are values, so this is a copy. The changed attributes have to be put back
    // into the element, or the new id would be lost.
    QJsonObject fields = element[u"attributes"_qs].toObject();
    fields[u"id"_qs] = id;
    element[u"attributes"_qs] = fields;
    return element;
}

// The identifier of such a feed joins the two ids: channel 1001 is stored as "1001_101".
Source channelFeed(qint64 id) {
    return std::make_shared<FeedSource>(FeedType::channel, channelWithId(id), std::nullopt,
                                        program101());
}

/// Keeps the events it is asked to send.
class EventRecordingTracker : public Tracker {
public:
    void track(const QString& event, const QJsonObject& properties) override {
        // Completions are expected off the main thread, so events may arrive there while the test
        // reads the list; both sides take this mutex.
        QMutexLocker lock(&mutex);
        events.emplace_back(event, properties);
    }
    // Request events are dropped, so the list holds only what is sent through track().
    void trackRequest(const QString&, const QString&, const QString&, const QDateTime&,
                      int) override {}

    // Public so that a test can hold it for as long as it looks at the events.
    QMutex mutex;
    std::vector<std::pair<QString, QJsonObject>> events;
};

/// The completions of a test, in the order they ran, each with the tag of its caller.
class Completions {
public:
    struct Call {
        int tag;
        bool success;
        ZRFeedAPIFactory::Result result;
        bool onMainThread;
    };

    // Each completion carries its tag by value and appends to this object, so the object has to
    // live until the fetches it was given to are done.
    ZRFeedAPIFactory::Completion make(int tag) {
        return [this, tag](bool success, const ZRFeedAPIFactory::Result& result) {
            // Noted inside the callback, because the thread that runs it cannot be told later from
            // the stored call.
            const bool onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            QMutexLocker lock(&mutex_);
            calls_.push_back(Call{tag, success, result, onMain});
        };
    }
    std::vector<Call> calls() const {
        // The list is copied under the lock, so a test can walk through its copy while further
        // completions are added.
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    /// Runs the main loop until `count` completions have run.
    std::vector<Call> await(size_t count) const {
        // `count` is the total since the test began, not the number of new calls: after three
        // completions, waiting for the next one means await(4).
        EXPECT_TRUE(waitFor([&] { return calls().size() >= count; }));
        // Calls still queued are run as well, so a completion that runs once too often can show in
        // the size the tests compare.
        EXPECT_TRUE(waitForQueuedCalls());
        return calls();
    }

private:
    mutable QMutex mutex_;
    std::vector<Call> calls_;
};

// Joins the real client, the real storage and the seeded test service, so a fetch runs the whole
// way from request to stored feed. Only the tracker, the error log and the completions are there
// to be looked at.
class ZRFeedAPIFactoryTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        Storage().configureMigration();
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        // The inner client gets neither a tracker nor a logout callback, so whatever the recording
        // tracker holds was sent by the factory itself.
        factory = std::make_shared<ZRFeedAPIFactory>(
            std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr),
            std::make_shared<Storage>(), tracker, log);
        ChannelDecodable news;
        // Channel 1001 is stored beforehand because a page for a channel that is not stored counts
        // as a failed store; later tests use 1002 and 1003 for exactly that.
        news.id.intValue = 1001;
        news.name = u"News"_qs;
        Storage().storeChannels({news});
    }
    // The configuration is shared by the process, so the one found before the test is put back for
    // the next.
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    /// The ids the stored feed lists, in order.
    static std::vector<qint64> stored(const QString& identifier) {
        return testsupport::storedFeedIds(identifier);
    }

    // Listed in the order they arrived, so back() is the newest request.
    std::vector<testservice::RecordedRequest> feedRequests() const {
        return service.requestsTo("GET", "/api/v2/feed");
    }

    // Initialized while the fixture is constructed, which is before SetUp calls
    // configureMigration.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    testservice::TestService service;
    std::shared_ptr<EventRecordingTracker> tracker = std::make_shared<EventRecordingTracker>();
    std::shared_ptr<NonFatalErrorLog> log = std::make_shared<NonFatalErrorLog>();
    std::shared_ptr<ZRFeedAPIFactory> factory;
    Completions completions;
};

} // namespace

TEST_F(ZRFeedAPIFactoryTest, CallersOfOneFeedShareOneRequestAndFindThePageStored) {
    // The observer of the stored feed, as a feed screen holds it.
    const auto store = objectdb::Database::open();
    // The feed object is created before the first fetch, so the observer below is watching the
    // list when the page arrives.
    const FeedSourceObject feed = FeedSourceObject::findOrCreate(u"1001_101"_qs, store);
    std::vector<int> notifiedCounts;
    // The token has to stay alive for as long as notifications are wanted. Only updates are
    // counted; the other kinds of change, such as the first report of the list, are left out.
    const objectdb::NotificationToken token =
        feed.items().observe([&](const objectdb::CollectionChange& change) {
            if (change.kind == objectdb::CollectionChange::Kind::Update)
                notifiedCounts.push_back(feed.items().count());
        });

    // The answer is held back a little, so every caller asks while the request is in flight.
    service.fail("GET", "/api/v2/feed", failure(Failure::Kind::Delay, 500, "", 300, 1));
    factory->fetch(channelFeed(1001), 0, completions.make(1));
    // Its own page size and its older-than id are never sent: a fetch that joins gets the answer
    // of the request already under way.
    factory->fetch(channelFeed(1001), 4, 0, 1168, completions.make(2)); // an older page joins
    // The home page of the same channel without a filter is the same feed.
    factory->fetch(std::make_shared<FeedSource>(FeedType::home, channelWithId(1001), std::nullopt,
                                                program101()),
                   20, completions.make(3));
    const auto calls = completions.await(3);
    ASSERT_EQ(calls.size(), 3u);
    for (size_t i = 0; i < calls.size(); ++i) {
        // The callers are served in the order in which they asked, and each gets the same body as
        // the first.
        EXPECT_EQ(calls[i].tag, int(i + 1));
        EXPECT_TRUE(calls[i].success);
        EXPECT_FALSE(calls[i].onMainThread);
        ASSERT_TRUE(calls[i].result.body);
        EXPECT_EQ(calls[i].result.body, calls[0].result.body);
    }
    const auto sent = feedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // A page size of 0 is sent as 20. The width is not fixed by the test, so it is taken from the
    // request itself, and the comparison still pins down all other parameters and their order.
    EXPECT_EQ(sent[0].query, "program=101&content_channel=1001&page_size=20&width=" +
                                 sent[0].queryItems.find("width")->second);

    const std::vector<qint64> first = stored(u"1001_101"_qs);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), 1187);
    // One notification with the count 20 means that the whole page was written at once; an
    // observer never saw a partly filled feed.
    EXPECT_EQ(notifiedCounts, std::vector<int>{20});
    EXPECT_EQ(ChannelObject::channelObject(1001)->items().count(), 20);

    // The next older page, asked for from the next-to-last item, merges into the feed and its
    // channel.
    factory->fetch(channelFeed(1001), 0, 0, first[first.size() - 2], completions.make(4));
    EXPECT_TRUE(completions.await(4).back().success);
    // The id sent, 1169, is the next-to-last of the 20 stored ones. The new page may therefore
    // overlap the end of the list, and the merge takes the feed from 20 to 23.
    EXPECT_NE(feedRequests().back().query.find("&older_than_id=1169&page_size=20&"),
              std::string::npos);
    EXPECT_EQ(stored(u"1001_101"_qs).size(), 23u);
    EXPECT_EQ(ChannelObject::channelObject(1001)->items().count(), 23);
    EXPECT_EQ(notifiedCounts, (std::vector<int>{20, 23}));

    // A new first page replaces the list.
    factory->fetch(channelFeed(1001), 0, completions.make(5));
    completions.await(5);
    // The items of the older page are gone and the list equals the first page again: a fetch
    // without an older-than id replaces the list, where the one before it merged.
    EXPECT_EQ(stored(u"1001_101"_qs), first);
}

TEST_F(ZRFeedAPIFactoryTest, EveryKindOfFeedIsFetchedAndStoredUnderItsIdentifier) {
    using State = SubmissionSummaryContentState;
    // Builds a filter feed of channel 1001. Label and pagination stay fixed, so filter_type is the
    // only difference between the three feeds made from it.
    const auto filtered = [](const char* type) {
        const std::optional<FeedFilter> filter = FeedFilter::fromJSON(QJsonObject{
            {u"label"_qs, u"Tab"_qs},
            {u"pagination"_qs, u"standard"_qs},
            {u"params"_qs, QJsonObject{{u"filter_type"_qs, QString::fromLatin1(type)}}},
        });
        return std::make_shared<FeedSource>(*filter, channelWithId(1001), program101());
    };
    struct Case {
        Source source;
        std::string path;
        size_t count;
    };
    // The sources without an id in their path share "/api/v2/feed" and differ in their query and
    // identifier. The others carry the member, the state or the item in the path itself, such as
    // "profiles/5" or "feed/1187".
    const std::vector<Case> cases = {
        {std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt, program101()),
         "/api/v2/feed", 20},
        {filtered("top"), "/api/v2/feed", 3},
        {filtered("recent"), "/api/v2/feed", 2},
        {filtered("all"), "/api/v2/feed", 6},
        {channelFeed(1003), "/api/v2/feed", 0},
        {std::make_shared<BookmarkFeedSource>(BookmarkSorting::latest, 5, program101()),
         "/api/v2/profiles/5/contents/bookmarked", 3},
        {std::make_shared<BookmarkFeedSource>(BookmarkSorting::unread, 5, program101()),
         "/api/v2/profiles/5/contents/bookmarked", 1},
        {std::make_shared<FeedSource>(FeedType::posts, std::nullopt, 5, program101()),
         "/api/v2/profiles/5/contents/submitted", 4},
        {std::make_shared<SubmissionSummaryFeedSource>(State::published, program101()),
         "/api/v2/submissions/summary/published", 4},
        {std::make_shared<SubmissionSummaryFeedSource>(State::pending, program101()),
         "/api/v2/submissions/summary/pending", 2},
        {std::make_shared<SubmissionSummaryFeedSource>(State::uploading, program101()),
         "/api/v2/submissions/summary/uploading", 0},
        {std::make_shared<SingleItemFeedSource>(101, 1187, std::nullopt, std::nullopt, true,
                                                program101()),
         "/api/v2/feed/1187/show_contents", 1},
    };
    // Channel 1003 is not stored: its page goes into its feed, but the store fails.
    const std::vector<bool> succeeds = {true, true, true, true, false, true,
                                        true, true, true, true, true,  true};
    // `succeeds` runs parallel to `cases`. Channel 1003 and the uploading summary both end with
    // nothing stored, but only the first fails: an empty page by itself is a success.
    for (size_t i = 0; i < cases.size(); ++i) {
        // Cleared on each pass, so the expected size of 1 means one request for this source alone.
        service.clearRequests();
        factory->fetch(cases[i].source, 0, completions.make(int(i)));
        // Completions add up over the loop, hence i + 1: the third source, at index 2, waits for
        // three calls in all.
        const auto calls = completions.await(i + 1);
        const std::string what = cases[i].source->identifier().toStdString();
        ASSERT_EQ(calls.size(), i + 1) << what;
        EXPECT_EQ(calls.back().success, succeeds[i]) << what;
        ASSERT_EQ(service.requests().size(), 1u) << what;
        EXPECT_EQ(service.requests()[0].path, cases[i].path) << what;
        EXPECT_EQ(stored(cases[i].source->identifier()).size(), cases[i].count) << what;
    }
}

TEST_F(ZRFeedAPIFactoryTest, UnusablePagesFailTheCallersAndLeaveTheStoredFeedAsItWas) {
    // A good first page serves as the state that the unusable answers below must leave unchanged.
    factory->fetch(channelFeed(1001), 0, completions.make(0));
    completions.await(1);
    const std::vector<qint64> before = stored(u"1001_101"_qs);
    ASSERT_EQ(before.size(), 20u);

    // A store that fails: the feed of a channel that is not stored keeps its page, the caller
    // hears of the failure, and it is recorded.
    factory->fetch(channelFeed(1002), 0, completions.make(1));
    const auto storeFailed = completions.await(2).back();
    EXPECT_FALSE(storeFailed.success);
    ASSERT_TRUE(storeFailed.result.error);
    EXPECT_EQ(log->entries().back().domain, u"com.ferrolin.feed-store"_qs);
    // The caller's error and the recorded entry carry the same text, so what a user was shown can
    // be found in the log.
    EXPECT_EQ(storeFailed.result.error->title(), log->entries().back().description);
    // The page is there although its store was reported as failed. The ids keep the order of the
    // page and are not sorted: 1303 is followed by 1179.
    EXPECT_EQ(stored(u"1002_101"_qs),
              (std::vector<qint64>{1301, 1302, 1303, 1179, 1164, 1158, 1154}));

    // A page that is no object is the unexpected-response error; one that does not read is
    // titled with the reading error's sentence.
    struct Case {
        const char* body;
        const char* recordedDomain; // nullptr: nothing recorded
        QString title;
    };
    // The second body starts with an item and ends with a poll whose attributes are empty. One
    // unreadable element fails the whole page, so nothing of it may reach the stored feed.
    const std::vector<Case> cases = {
        {R"([1, 2])", nullptr, u"Unexpected API Response Type"_qs},
        {R"({"feed":[{"type":"cta","attributes":{"id":1,"subject_id":"4",
             "subtype":"channel_follow","title":"A","buttons":[]}},{"type":"poll","attributes":{}}]})",
         "com.ferrolin.feed-fetch",
         u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs},
        {R"({"contents":[]})", "com.ferrolin.feed-fetch",
         u"The data couldn\u2019t be read because it is missing."_qs},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The handler keeps its own copy of the body, so it does not depend on the loop's
        // variables.
        const std::string body = cases[i].body;
        service.route("GET", "/api/v2/feed",
                      [body](const testservice::RecordedRequest&) { return answer(200, body); });
        const size_t recordedBefore = log->entries().size();
        factory->fetch(channelFeed(1001), 0, completions.make(int(i + 2)));
        // Two completions came before the loop, so pass i waits for i + 3 in all: the first pass
        // for the third call.
        const auto call = completions.await(i + 3).back();
        EXPECT_FALSE(call.success) << body;
        ASSERT_TRUE(call.result.error) << body;
        EXPECT_EQ(call.result.error->title(), cases[i].title);
        // The feed and, below, the channel's own list are checked separately, because a stored
        // page is written to both.
        EXPECT_EQ(stored(u"1001_101"_qs), before) << body;
        EXPECT_EQ(ChannelObject::channelObject(1001)->items().count(), 20) << body;
        const auto entries = log->entries();
        // An answer of the wrong type is told to the caller but not recorded, so the entry count
        // must not have moved.
        if (!cases[i].recordedDomain) {
            EXPECT_EQ(entries.size(), recordedBefore) << body;
            continue;
        }
        ASSERT_EQ(entries.size(), recordedBefore + 1) << body;
        EXPECT_EQ(entries.back().domain, QString::fromLatin1(cases[i].recordedDomain));
        EXPECT_EQ(entries.back().code, 1);
        // The text starts with the path and query as they were asked for, without the service's
        // address. Only the part up to "width=" is compared, since the test does not fix the
        // width.
        EXPECT_TRUE(entries.back().description.startsWith(
            u"URL: feed?program=101&content_channel=1001&page_size=20&width="_qs))
            << entries.back().description.toStdString();
        EXPECT_TRUE(entries.back().description.contains(u" Description: "_qs));
    }
}

TEST_F(ZRFeedAPIFactoryTest, FailedRequestsAreTrackedAndFeedsWithoutAPathSendNothing) {
    service.fail("GET", "/api/v2/feed", failure(Failure::Kind::Status, 503));
    factory->fetch(channelFeed(1001), 0, completions.make(1));
    const auto failed = completions.await(1).back();
    EXPECT_FALSE(failed.success);
    ASSERT_TRUE(failed.result.error);
    EXPECT_EQ(failed.result.error->status(), 503);
    {
        // The lock is kept to this block: track() takes the same mutex, so holding it through the
        // later fetches would block a thread that reports an event.
        QMutexLocker lock(&tracker->mutex);
        ASSERT_EQ(tracker->events.size(), 1u);
        EXPECT_EQ(tracker->events[0].first, u"APIFeedFetch:fail"_qs);
        // The event carries the title of the error the caller received and nothing else.
        EXPECT_EQ(tracker->events[0].second,
                  (QJsonObject{{u"error"_qs, failed.result.error->title()}}));
    }
    EXPECT_TRUE(stored(u"1001_101"_qs).empty());
    // The 503 was set without a limit and would also meet the fetches further down.
    service.clearFailures();

    // Bookmarks without a member: failure at once, no request, nothing tracked.
    service.clearRequests();
    factory->fetch(
        std::make_shared<BookmarkFeedSource>(BookmarkSorting::latest, std::nullopt, program101()),
        0, completions.make(2));
    // Without a member id there is no "profiles/5" part to build the path from, so the fetch is
    // refused. The caller gets false with neither an error nor a request behind it.
    const auto refused = completions.await(2).back();
    EXPECT_FALSE(refused.success);
    EXPECT_FALSE(refused.result.error);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(tracker->events.size(), 1u);

    // A fetch without a completion still stores; a completion that fetches the same feed
    // again starts a request of its own.
    factory->fetch(channelFeed(1001), 0, nullptr);
    // No completion can be awaited here, so the stored feed itself is polled until the page is in.
    EXPECT_TRUE(waitFor([&] { return stored(u"1001_101"_qs).size() == 20; }));
    service.clearRequests();
    // The completion is handed to the factory, so holding a shared pointer in it would make the
    // factory keep itself alive.
    std::weak_ptr<ZRFeedAPIFactory> weakFactory = factory;
    auto again = completions.make(4);
    factory->fetch(channelFeed(1001), 4,
                   [weakFactory, again](bool, const ZRFeedAPIFactory::Result&) {
                       if (const auto self = weakFactory.lock())
                           self->fetch(channelFeed(1001), 4, again);
                   });
    // Three calls are tags 1, 2 and 4: the outer completion only starts the second fetch and is
    // not recorded itself.
    completions.await(3);
    const auto sent = feedRequests();
    // Two requests show that the first one no longer counted as under way when its completion ran;
    // otherwise the inner fetch would have joined it and only one would have been sent.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].query.find("page_size=4&"), std::string::npos);
    // The fragment "than_id" is searched for so that it matches older_than_id and any similar
    // name: a first page carries no such limit.
    EXPECT_EQ(sent[0].query.find("than_id"), std::string::npos);
}

TEST_F(ZRFeedAPIFactoryTest, ViewAllListsPageByNumberIntoTheOneSearchResultsFeed) {
    const std::string path = "/api/v3/programs/101/users/5/assistant/results";
    // One fixed identifier serves all these lists, so each new list takes the place of the one
    // before.
    const QString feed = u"inMemorySearchResultChannelId"_qs;
    const auto results = std::make_shared<AssistantSearchResultsFeedSource>(
        QString::fromStdString(path) + u"?category=content&query=red shoes"_qs, program101());
    factory->fetch(results, 0, completions.make(1));
    EXPECT_TRUE(completions.await(1).back().success);
    EXPECT_EQ(stored(feed), (std::vector<qint64>{1501, 1502}));
    auto sent = service.requestsTo("GET", path);
    ASSERT_EQ(sent.size(), 1u);
    // The list's own query comes first with its space encoded, then program_id and per_page, where
    // the ordinary feeds send program and page_size. A size of 0 again becomes 20.
    EXPECT_EQ(sent[0].query,
              "category=content&query=red%20shoes&program_id=101&per_page=20&width=" +
                  sent[0].queryItems.find("width")->second);

    // A next page that fails is asked for again rather than skipped.
    service.fail("GET", path, failure(Failure::Kind::Status, 503, "", 0, 1));
    // Asked for like any older page, with an item id. This kind of feed turns that into the next
    // page number and does not send the id.
    factory->fetch(results, 0, 0, 1501, completions.make(2));
    EXPECT_FALSE(completions.await(2).back().success);
    factory->fetch(results, 0, 0, 1501, completions.make(3));
    EXPECT_TRUE(completions.await(3).back().success);
    sent = service.requestsTo("GET", path);
    ASSERT_EQ(sent.size(), 3u);
    // Both the failed request and its repeat ask for page 2. The page number therefore moves on
    // only with a success; counting the failure would have asked for page 3 and left a gap.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(sent[i].query.find("&per_page=20&page=2&width="), std::string::npos) << i;
        EXPECT_EQ(sent[i].query.find("than_id"), std::string::npos) << i;
    }
    EXPECT_EQ(stored(feed), (std::vector<qint64>{1501, 1502, 1503}));

    // Another list's first page replaces the stored list.
    factory->fetch(std::make_shared<AssistantSearchResultsFeedSource>(
                       QString::fromStdString(path) + u"?category=people"_qs, program101()),
                   0, completions.make(4));
    EXPECT_TRUE(completions.await(4).back().success);
    // The first page of the other list leaves 1503 alone, although both lists share the
    // identifier: 1501 and 1502 are gone, so it was not merged.
    EXPECT_EQ(stored(feed), std::vector<qint64>{1503});
}

// A feed page listing far more than it was asked for is stored as long as the page, and what is
// cut is logged once; the lists inside its items (a carousel's cards) are no page and stay whole.
TEST_F(ZRFeedAPIFactoryTest, APageListingMoreThanAskedForIsStoredAPageLong) {
    // Real seeded elements are used as patterns, so the long page differs from a normal one in its
    // length and ids but not in its form.
    const QJsonArray seeded =
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                    "api/v2/feeds/home-101-page1.json", service.baseUrl())))
            .object()[u"feed"_qs]
            .toArray();
    QJsonObject carousel;
    for (const QJsonValue& element : seeded) {
        if (element[u"type"_qs] == u"carousel"_qs)
            carousel = element.toObject();
    }
    // Without a carousel in the seeded page the check on inner lists would have nothing to look
    // at, so the test stops here.
    ASSERT_FALSE(carousel.isEmpty());
    QJsonObject attributes = carousel[u"attributes"_qs].toObject();
    QJsonArray cards;
    // Repeats the first two cards in turn until there are 25, more than either page length used
    // below, so a limit applied to inner lists would shorten them.
    for (int index = 0; index < 25; ++index)
        cards.append(attributes[u"cards"_qs][index % 2]);
    attributes[u"cards"_qs] = cards;
    attributes[u"id"_qs] = 5000;
    carousel[u"attributes"_qs] = attributes;
    // The carousel comes first so that it is within the part that is kept, even for a page of
    // four.
    QJsonArray elements{carousel};
    const QJsonObject content = seeded[5].toObject();
    // Adds ids 5001 to 5059, which together with the carousel makes 60 elements.
    for (int index = 1; index < 60; ++index)
        elements.append(elementWithId(content, 5000 + index));
    const std::string page =
        QJsonDocument(QJsonObject{{u"feed"_qs, elements}}).toJson().toStdString();
    service.route("GET", "/api/v2/feed",
                  [page](const testservice::RecordedRequest&) { return answer(200, page); });

    const Source home =
        std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt, program101());
    // Pairs of the page size asked for and the number stored: 4 keeps 4, and 0 stands for the
    // default of 20.
    const std::pair<unsigned, size_t> pages[] = {{4, 4}, {0, 20}};
    for (const auto& [asked, kept] : pages) {
        SCOPED_TRACE(asked);
        const size_t before = completions.calls().size();
        // A new capture on each pass, so the single log line expected below belongs to this fetch.
        // The name hides the fixture's error log.
        LogCapture log;
        factory->fetch(home, asked, completions.make(int(asked)));
        ASSERT_TRUE(completions.await(before + 1).back().success);
        const std::vector<qint64> ids = stored(home->identifier());
        ASSERT_EQ(ids.size(), kept);
        EXPECT_EQ(ids.front(), 5000);
        // The kept ids run on without a gap: 5000 to 5003 for four, 5000 to 5019 for the default.
        // The cut is made at the end, and the order stays.
        EXPECT_EQ(ids.back(), 5000 + qint64(kept) - 1);
        EXPECT_EQ(log.containing(u"listed more than is read"_qs).size(), 1);
    }
    // Reads the carousel back from the store: its JSON still has all 25 cards although the page
    // around it was cut.
    const FeedItemObject stored(*objectdb::Database::open()->object(u"FeedItemObject"_qs, 5000));
    EXPECT_EQ(
        QJsonDocument::fromJson(stored.json())[u"attributes"_qs][u"cards"_qs].toArray().size(), 25);
}

// The profile's recent activity and bookmarks ask for the short list's length: a page listing
// far more is read and stored that long, the caller gets it that long, and the cut is logged
// once; a page within it keeps every element (the seeded bookmarks, three).
TEST_F(ZRFeedAPIFactoryTest, TheProfilesShortListsAreReadAsLongAsTheyAsk) {
    // The first seeded bookmark serves as the pattern; its 500 copies differ only in their ids,
    // 7000 to 7499.
    const QJsonObject story =
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                    "api/v2/feeds/bookmarks-101.json", service.baseUrl())))
            .object()[u"contents"_qs][0]
            .toObject();
    QJsonArray stories;
    for (int index = 0; index < 500; ++index)
        stories.append(elementWithId(story, 7000 + index));
    const std::string page =
        QJsonDocument(QJsonObject{{u"contents"_qs, stories}}).toJson().toStdString();
    const auto bookmarks =
        std::make_shared<BookmarkFeedSource>(BookmarkSorting::shortList, 5, program101());
    const auto activity =
        std::make_shared<FeedSource>(FeedType::posts, std::nullopt, 5, program101());
    // Taken from the controller instead of being written as a number, so the test follows the
    // length the profile really asks for.
    const unsigned asked = ProfileController::shortListItemCount;
    struct Case {
        Source source;
        const char* path;
        bool long_;
        size_t kept;
    };
    // The seeded row has to come first: the route set for a long row stays in place, and the three
    // seeded bookmarks could no longer be fetched after it.
    const Case cases[] = {
        {bookmarks, "/api/v2/profiles/5/contents/bookmarked", false, 3},
        {bookmarks, "/api/v2/profiles/5/contents/bookmarked", true, asked},
        {activity, "/api/v2/profiles/5/contents/submitted", true, asked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.long_ ? " listing 500" : " as seeded"));
        if (c.long_) {
            service.route("GET", c.path, [page](const testservice::RecordedRequest&) {
                return answer(200, page);
            });
        }
        const size_t before = completions.calls().size();
        LogCapture log;
        factory->fetch(c.source, asked, completions.make(0));
        const auto call = completions.await(before + 1).back();
        ASSERT_TRUE(call.success);
        ASSERT_TRUE(call.result.body);
        // The body handed to the caller is cut as well as the stored feed, so both agree on the
        // length.
        EXPECT_EQ(size_t(call.result.body->toObject()[u"contents"_qs].toArray().size()), c.kept);
        const std::vector<qint64> ids = stored(c.source->identifier());
        ASSERT_EQ(ids.size(), c.kept);
        if (c.long_) {
            EXPECT_EQ(ids.front(), 7000);
            // Together with the size and the first id this shows that the beginning of the 500 was
            // kept.
            EXPECT_EQ(ids.back(), 7000 + qint64(c.kept) - 1);
        }
        // A page within its limit must log nothing; the line appears once for a page that was cut,
        // not once for each dropped element.
        EXPECT_EQ(log.containing(u"listed more than is read"_qs).size(), c.long_ ? 1 : 0);
    }
}
