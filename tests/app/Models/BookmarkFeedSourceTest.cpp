/*
 * Checks the identifier and the page URLs that a bookmark feed derives from its sorting, advocate
 * and program. The fixture overrides the screen's pixel width for each test, because the width
 * becomes part of every page URL. An identifier can be formed without an advocate or a program,
 * whereas a URL needs the advocate for its path and throws without one.
 */
#include "Models/BookmarkFeedSource.h"
#include "platform/ui/Screen.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// The ids are texts in the JSON; "31" is the program part of the identifiers and URLs expected
// below.
Program program31() {
    return *Program::fromJSON(QJsonObject{{u"id"_qs, u"31"_qs},
                                          {u"default_content_channel_id"_qs, u"1"_qs},
                                          {u"slug"_qs, u"acme"_qs}});
}

// A screen 750 pixels wide while a test runs.
class BookmarkFeedSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the real screen's facts, so only the width differs from the system's.
        ui::ScreenFacts facts = ui::Screen::system();
        facts.nativeWidth = 750;
        ui::Screen::setOverride(facts);
    }
    // The override is shared by the whole process and would otherwise leak into later tests.
    void TearDown() override { ui::Screen::resetOverride(); }
};

} // namespace

// A missing advocate or program drops out together with its underscore, so 812 and 31 give
// "_812_31_" while 31 alone gives "_31_".
TEST_F(BookmarkFeedSourceTest, EachSortingIsAFeedOfItsOwn) {
    struct Case {
        BookmarkSorting sorting;
        std::optional<qint64> advocateId;
        std::optional<Program> program;
        QString identifier;
    };
    const std::vector<Case> cases = {
        {BookmarkSorting::latest, 812, program31(), u"BookmarksChannelId_812_31_latest"_qs},
        {BookmarkSorting::unread, 812, program31(), u"BookmarksChannelId_812_31_unread"_qs},
        {BookmarkSorting::shortList, 812, program31(), u"BookmarksChannelId_812_31_shortList"_qs},
        {BookmarkSorting::latest, std::nullopt, program31(), u"BookmarksChannelId_31_latest"_qs},
        {BookmarkSorting::latest, 812, std::nullopt, u"BookmarksChannelId_812_latest"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookmarkFeedSource(c.sorting, c.advocateId, c.program).identifier(),
                  c.identifier);

    EXPECT_EQ(fromRawValue<BookmarkSorting>(u"unread"_qs), BookmarkSorting::unread);
    EXPECT_FALSE(fromRawValue<BookmarkSorting>(u"Unread"_qs));
    // The raw value is "shortList" with a capital L, the spelling the identifiers also use.
    EXPECT_FALSE(fromRawValue<BookmarkSorting>(u"shortlist"_qs));
}

TEST_F(BookmarkFeedSourceTest, PageURLs) {
    struct Case {
        BookmarkSorting sorting;
        std::optional<QString> newer;
        std::optional<QString> older;
        int pageSize;
        QString url;
    };
    // A page size of 0 or -1 leaves page_size out instead of sending it. Only the unread sorting
    // adds viewed=false; latest and shortList ask the same path without a filter. The comparison
    // is on text, so the order of the query items matters too.
    const std::vector<Case> cases = {
        {BookmarkSorting::latest, std::nullopt, std::nullopt, 20,
         u"profiles/812/contents/bookmarked?program=31&page_size=20&width=750"_qs},
        {BookmarkSorting::shortList, std::nullopt, std::nullopt, 0,
         u"profiles/812/contents/bookmarked?program=31&width=750"_qs},
        {BookmarkSorting::unread, std::nullopt, u"900"_qs, 20,
         u"profiles/812/contents/bookmarked?program=31&older_than_id=900&page_size=20&width=750&viewed=false"_qs},
        {BookmarkSorting::unread, u"5"_qs, u"900"_qs, -1,
         u"profiles/812/contents/bookmarked?program=31&newer_than_id=5&older_than_id=900&width=750&viewed=false"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookmarkFeedSource(c.sorting, 812, program31())
                      .url(c.newer, c.older, c.pageSize)
                      .toString(),
                  c.url);

    // Without an advocate there is no path to ask.
    try {
        // The constructor accepts the missing advocate; it is url() that throws.
        BookmarkFeedSource(BookmarkSorting::unread, std::nullopt, program31())
            .url(std::nullopt, std::nullopt, 20);
        FAIL();
    } catch (const FeedSource::FeedSourceError& error) {
        EXPECT_EQ(error.kind(), FeedSource::FeedSourceError::Kind::invalidAdvocateId);
    }
}
