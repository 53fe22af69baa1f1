// Identifiers and page URLs of every kind of feed source, with the exact order of the query.
#include "Models/FeedSource.h"
#include "Models/AssistantSearchResultsFeedSource.h"
#include "Models/BookmarkFeedSource.h"
#include "Models/SingleItemFeedSource.h"
#include "Models/SubmissionSummaryFeedSource.h"
#include "platform/ui/Screen.h"

#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ferrolin;

namespace {

// The ids are text in the JSON but numbers in the model. Id 3 shows up as "_3" in identifiers and
// as "program=3" in queries. The default channel 12 of the program is not used by any source here:
// the home feed without a channel says "NoChannelID" and sends no channel.
Program program3() {
    return *Program::fromJSON(QJsonObject{{u"id"_qs, u"3"_qs},
                                          {u"default_content_channel_id"_qs, u"12"_qs},
                                          {u"slug"_qs, u"acme"_qs}});
}

Channel channel12() {
    Channel channel;
    channel.id = 12;
    channel.name = u"News"_qs;
    return channel;
}

// The label takes no part in the identifier or the URL. What counts is "latest", which becomes the
// middle of "12_latest_3" and the query item "filter_type=latest".
FeedFilter latestFilter() {
    return *FeedFilter::fromJSON(QJsonObject{
        {u"label"_qs, u"Latest%20news"_qs},
        {u"pagination"_qs, u"standard"_qs},
        {u"params"_qs, QJsonObject{{u"filter_type"_qs, u"latest"_qs}}},
    });
}

// A screen 750 pixels wide while a test runs.
class FeedSourceTest : public ::testing::Test {
protected:
    // Every feed URL ends its paging items with the screen's width, so the expected texts hold on
    // any machine only with a fixed one. The other facts are kept as the system reports them. The
    // override is static state that outlives the fixture object, so TearDown has to clear it or
    // later tests would see 750 too.
    void SetUp() override {
        ui::ScreenFacts facts = ui::Screen::system();
        facts.nativeWidth = 750;
        ui::Screen::setOverride(facts);
    }
    void TearDown() override { ui::Screen::resetOverride(); }
};

using Make = std::function<std::unique_ptr<FeedSource>()>;

// The arguments are captured by value because the closures sit in a table and run long after the
// temporaries passed here are gone. Each call builds a new source, so no row can inherit state
// such as a page counter from an earlier call. Args are deduced from what is passed, so
// std::nullopt stays a nullopt_t and turns into the right optional only at the constructor.
template <typename Source, typename... Args> Make make(Args... args) {
    return [=] { return std::make_unique<Source>(args...); };
}

} // namespace

// Identifiers name a stored feed and URLs ask for its pages, and the two do not always carry the
// same facts. Expected URLs are compared as whole texts, so moving a query item fails the test
// even if its value stays right.
TEST_F(FeedSourceTest, IdentifierAndFirstPageOfEveryKind) {
    using State = SubmissionSummaryContentState;
    // Typed as an optional program so that make() passes exactly that type on. Without a program
    // both the "_3" of the identifier and the "program=3" of the query disappear, and nothing
    // stands in for them.
    const std::optional<Program> none;
    struct Case {
        const char* what;
        Make source;
        QString identifier;
        QString url; // first page of 20
    };
    // Home on channel 12, the channel feed and bookmarks carrying that channel all get "12_3", so
    // the identifier alone does not tell these kinds apart. Home uses its channel only there,
    // while the other two also send "content_channel=12". Of the bookmark sortings, only unread
    // changes the query, with "viewed=false" after the width, but all three have their own
    // identifier. View-all lists use the names "program_id" and "per_page" where the other feeds
    // use "program" and "page_size".
    const std::vector<Case> cases = {
        {"home without channel",
         make<FeedSource>(FeedType::home, std::nullopt, std::nullopt, program3()),
         u"FeedSourceNoChannelID_3"_qs, u"feed?program=3&page_size=20&width=750"_qs},
        {"home tab with filter", make<FeedSource>(latestFilter(), channel12(), program3()),
         u"12_latest_3"_qs, u"feed?program=3&page_size=20&filter_type=latest&width=750"_qs},
        {"home on a channel, no filter",
         make<FeedSource>(FeedType::home, channel12(), std::nullopt, program3()), u"12_3"_qs,
         u"feed?program=3&page_size=20&width=750"_qs},
        {"channel", make<FeedSource>(FeedType::channel, channel12(), std::nullopt, program3()),
         u"12_3"_qs, u"feed?program=3&content_channel=12&page_size=20&width=750"_qs},
        {"channel without program",
         make<FeedSource>(FeedType::channel, channel12(), std::nullopt, none), u"12"_qs,
         u"feed?content_channel=12&page_size=20&width=750"_qs},
        {"bookmarks carrying a channel are keyed by it",
         make<FeedSource>(FeedType::bookmarks, channel12(), qint64(5), program3()), u"12_3"_qs,
         u"profiles/5/contents/bookmarked?program=3&content_channel=12&page_size=20&width=750"_qs},
        {"bookmarks latest",
         make<BookmarkFeedSource>(BookmarkSorting::latest, qint64(5), program3()),
         u"BookmarksChannelId_5_3_latest"_qs,
         u"profiles/5/contents/bookmarked?program=3&page_size=20&width=750"_qs},
        {"bookmarks unread",
         make<BookmarkFeedSource>(BookmarkSorting::unread, qint64(5), program3()),
         u"BookmarksChannelId_5_3_unread"_qs,
         u"profiles/5/contents/bookmarked?program=3&page_size=20&width=750&viewed=false"_qs},
        {"bookmarks short list",
         make<BookmarkFeedSource>(BookmarkSorting::shortList, qint64(5), program3()),
         u"BookmarksChannelId_5_3_shortList"_qs,
         u"profiles/5/contents/bookmarked?program=3&page_size=20&width=750"_qs},
        {"posts", make<FeedSource>(FeedType::posts, std::nullopt, qint64(5), program3()),
         u"PostsChannelId_5_3"_qs,
         u"profiles/5/contents/submitted?program=3&page_size=20&width=750"_qs},
        {"summary published", make<SubmissionSummaryFeedSource>(State::published, program3()),
         u"SummaryChannelId_3_published"_qs,
         u"submissions/summary/published?program=3&page_size=20&width=750"_qs},
        {"summary pending", make<SubmissionSummaryFeedSource>(State::pending, program3()),
         u"SummaryChannelId_3_pending"_qs,
         u"submissions/summary/pending?program=3&page_size=20&width=750"_qs},
        {"summary scheduled", make<SubmissionSummaryFeedSource>(State::scheduled, program3()),
         u"SummaryChannelId_3_scheduled"_qs,
         u"submissions/summary/scheduled?program=3&page_size=20&width=750"_qs},
        {"summary archived", make<SubmissionSummaryFeedSource>(State::archived, program3()),
         u"SummaryChannelId_3_archived"_qs,
         u"submissions/summary/archived?program=3&page_size=20&width=750"_qs},
        {"search results",
         make<FeedSource>(FeedType::searchResults, std::nullopt, std::nullopt, program3()),
         u"inMemorySearchResultChannelId"_qs, u"feed/search?program=3&page_size=20&width=750"_qs},
        {"a view-all list of search results",
         make<AssistantSearchResultsFeedSource>(u"assistant/results?category=content"_qs,
                                                program3()),
         u"inMemorySearchResultChannelId"_qs,
         u"assistant/results?category=content&program_id=3&per_page=20&width=750"_qs},
        {"another view-all list names the same stored feed",
         make<AssistantSearchResultsFeedSource>(u"https://api.example.com/people"_qs, none),
         u"inMemorySearchResultChannelId"_qs,
         u"https://api.example.com/people?per_page=20&width=750"_qs},
        {"single item by feed item id",
         make<SingleItemFeedSource>(qint64(8), qint64(55), std::optional<QString>(),
                                    std::optional<QString>(), false, program3()),
         u"SingleItemFeedId_8_55"_qs, u"feed/55?program=3&width=750"_qs},
        {"single item by content id",
         make<SingleItemFeedSource>(qint64(8), qint64(55), std::optional<QString>(u"tok"_qs),
                                    std::optional<QString>(u"push"_qs), true, program3()),
         u"SingleItemFeedId_8_55"_qs, u"feed/55/show_contents?program=3&width=750"_qs},
    };
    for (const Case& c : cases) {
        // The source is held through the base class, as code that handles any kind of feed would
        // hold it, and the same two calls are made for each kind. No ids are passed, which is what
        // makes this the first page.
        const std::unique_ptr<FeedSource> source = c.source();
        EXPECT_EQ(source->identifier(), c.identifier) << c.what;
        EXPECT_EQ(source->url(std::nullopt, std::nullopt, 20).toString(), c.url) << c.what;
    }
}

TEST_F(FeedSourceTest, PagingItemsAndPageSize) {
    const FeedSource channel(FeedType::channel, channel12(), std::nullopt, program3());
    struct Case {
        std::optional<QString> newer;
        std::optional<QString> older;
        int pageSize;
        QString url;
    };
    // The newer-than id comes before the older-than id, and both stand between the channel and the
    // page size. Both may be given at once. A page size of 0 or below leaves "page_size" out
    // entirely, so -3 is never sent as a number.
    const std::vector<Case> cases = {
        {std::nullopt, u"900"_qs, 20,
         u"feed?program=3&content_channel=12&older_than_id=900&page_size=20&width=750"_qs},
        {u"5"_qs, u"900"_qs, 4,
         u"feed?program=3&content_channel=12&newer_than_id=5&older_than_id=900&page_size=4&width=750"_qs},
        {std::nullopt, std::nullopt, 0, u"feed?program=3&content_channel=12&width=750"_qs},
        {std::nullopt, std::nullopt, -3, u"feed?program=3&content_channel=12&width=750"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(channel.url(c.newer, c.older, c.pageSize).toString(), c.url);

    // Filter values are sent encoded once more; the single item ignores paging.
    FeedFilter filter = latestFilter();
    // The value already holds an escape, and its percent sign is encoded again: "a%20b" goes out
    // as "a%2520b". A server that decodes once therefore gets back the text "a%20b", not "a b".
    // The fully encoded form is compared so that this second layer is visible.
    filter.parameters[u"topic"_qs] = u"a%20b"_qs;
    EXPECT_EQ(FeedSource(filter, channel12(), program3())
                  .url(std::nullopt, u"9"_qs, 20)
                  .toString(QUrl::FullyEncoded),
              u"feed?program=3&older_than_id=9&page_size=20&filter_type=latest&topic=a%2520b&"
              "width=750"_qs);
    // Neither the ids nor the page size of 20 reach the query, since the path "feed/55" already
    // names the one item wanted.
    EXPECT_EQ(SingleItemFeedSource(8, 55, std::nullopt, std::nullopt, false, program3())
                  .url(u"1"_qs, u"2"_qs, 20)
                  .toString(),
              u"feed/55?program=3&width=750"_qs);
}

// A source can be named without knowing whose posts it lists: the missing ids just drop out of
// "PostsChannelId_5_3". The URL needs the advocate id in its path, so url() throws instead of
// building a path with a gap.
TEST_F(FeedSourceTest, PostsWithoutAdvocateHaveAnIdentifierButNoURL) {
    const FeedSource posts(FeedType::posts, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(posts.identifier(), u"PostsChannelId"_qs);
    EXPECT_EQ(posts.channelName(), QString());
    EXPECT_FALSE(posts.isChannelFeed());
    try {
        posts.url(std::nullopt, std::nullopt, 20);
        // Reached only if url() returned without throwing. FAIL also leaves the test function, so
        // the channel checks below would not run.
        FAIL();
    } catch (const FeedSource::FeedSourceError& error) {
        EXPECT_EQ(error.kind(), FeedSource::FeedSourceError::Kind::invalidAdvocateId);
    }

    // The counterpart to the posts above: a channel feed takes its name from the channel it was
    // given, and needs neither an advocate nor a program for that.
    const FeedSource channel(FeedType::channel, channel12(), std::nullopt, std::nullopt);
    EXPECT_EQ(channel.channelName(), u"News"_qs);
    EXPECT_TRUE(channel.isChannelFeed());
}

// This source pages by number, not by item id, and url() itself moves the number on. Building a
// URL is therefore not free of effects: calling it twice with an older-than id asks for two
// different pages. The order of the calls below matters, because each expectation builds on the
// count left by the one before.
TEST_F(FeedSourceTest, SearchResultsCountTheirOwnPages) {
    AssistantSearchResultsFeedSource results(u"results?category=content"_qs, program3());
    // Captures the source by reference, so all calls advance the same counter. A copy would start
    // over and hide the counting.
    const auto page = [&](std::optional<QString> newer, std::optional<QString> older,
                          int pageSize) { return results.url(newer, older, pageSize).toString(); };
    const QString first = u"results?category=content&program_id=3&per_page=20&width=750"_qs;
    EXPECT_EQ(page(std::nullopt, std::nullopt, 20), first);
    EXPECT_EQ(results.currentPage, 1);

    // Only whether an older-than id is given counts, never its value; the newer-than id and
    // "page_size" are never sent.
    const std::vector<QString> older = {u"900"_qs, u"900"_qs, u"17"_qs};
    // With i = 0 the counter goes from 1 to 2 and the URL says "page=2". With i = 1 the same id
    // "900" still moves on to page 3, and "17" then gives page 4.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page(u"5"_qs, older[size_t(i)], 20),
                  u"results?category=content&program_id=3&per_page=20&page="_qs +
                      QString::number(i + 2) + u"&width=750"_qs);
    EXPECT_EQ(results.currentPage, 4);

    // A fresh load starts again at the first page, which carries no "page".
    EXPECT_EQ(page(u"5"_qs, std::nullopt, 20), first);
    EXPECT_EQ(results.currentPage, 1);
    // A page size of 0 drops "per_page", yet the page is still counted, so the counter stands at 2
    // afterwards.
    EXPECT_EQ(page(std::nullopt, u"9"_qs, 0),
              u"results?category=content&program_id=3&page=2&width=750"_qs);

    // A page that did not arrive is asked for again; a failed first page changes nothing.
    results.pageRequestFailed(true);
    // The failed older page takes the counter back from 2 to 1, so the next request with an
    // older-than id produces "page=2" again. Without the step back page 2 would be skipped and its
    // results lost from the list.
    EXPECT_EQ(results.currentPage, 1);
    EXPECT_EQ(page(std::nullopt, u"9"_qs, 20),
              u"results?category=content&program_id=3&per_page=20&page=2&width=750"_qs);
    results.pageRequestFailed(false);
    // Passing false leaves the count at 2, since the request that failed did not move it forward.
    EXPECT_EQ(results.currentPage, 2);
}

// The endpoint is taken as plain text, not as an already encoded URL, and its characters are
// encoded exactly once on the way out. Comparing the fully encoded form is what makes the
// difference between a space and a literal "%20" show.
TEST_F(FeedSourceTest, SearchResultsSendTheirEndpointEncodedOnce) {
    struct Case {
        QString endpoint;
        std::optional<Program> program;
        QString url; // fully encoded, first page of 20
    };
    // A space becomes "%20", but text that already says "%20" becomes "%2520", and the lone sign
    // in "50%" becomes "%25". The second "=" in "a=b" stays part of the value. An endpoint without
    // a query gets "?" before the first added item instead of "&". The "#" turns into "%23" and so
    // stays inside the query; read as a fragment it would cut off the items added after it.
    const std::vector<Case> cases = {
        {u"items?category=content&query=red shoes"_qs, program3(),
         u"items?category=content&query=red%20shoes&program_id=3&per_page=20&width=750"_qs},
        {u"items?category=content&query=red%20shoes"_qs, program3(),
         u"items?category=content&query=red%2520shoes&program_id=3&per_page=20&width=750"_qs},
        {u"items?query=a=b&tag=50%"_qs, program3(),
         u"items?query=a=b&tag=50%25&program_id=3&per_page=20&width=750"_qs},
        {u"items"_qs, program3(), u"items?program_id=3&per_page=20&width=750"_qs},
        {u"/api/v3/items?q=caf\u00e9#top"_qs, std::nullopt,
         u"/api/v3/items?q=caf%C3%A9%23top&per_page=20&width=750"_qs},
    };
    for (const Case& c : cases) {
        // url() can be called on a const source although it keeps the page count, so constness
        // here does not mean that repeated calls give the same URL. A new source per row keeps
        // each one on its first page.
        const AssistantSearchResultsFeedSource results(c.endpoint, c.program);
        EXPECT_EQ(results.url(std::nullopt, std::nullopt, 20).toString(QUrl::FullyEncoded), c.url)
            << c.endpoint.toStdString();
    }

    // An endpoint that makes no URL reference fails before the page is counted.
    AssistantSearchResultsFeedSource results(u"items"_qs, program3());
    // Brings the counter to 2 first. If a failing call below counted its page before throwing, the
    // check would find 3.
    results.url(std::nullopt, u"9"_qs, 20);
    // The first has a port that is not a number, the second is half of a surrogate pair and so not
    // valid text. Both must end in the same kind of error.
    for (const QString& endpoint :
         {QString(u"http://api.example.com:port/items"_qs), QString(QChar(0xD800))}) {
        // The endpoint is swapped on the same source, because a new one would start at page 1 and
        // could not show that the count is left alone.
        results.endpoint = endpoint;
        try {
            results.url(std::nullopt, u"9"_qs, 20);
            // Records the failure without leaving the test, so the page count is still checked and
            // the second endpoint still gets its turn.
            ADD_FAILURE() << endpoint.toStdString();
        } catch (const FeedSource::FeedSourceError& error) {
            EXPECT_EQ(error.kind(), FeedSource::FeedSourceError::Kind::invalidPathComponents);
        }
        EXPECT_EQ(results.currentPage, 2);
    }
}
