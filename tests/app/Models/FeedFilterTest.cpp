// Home feed filters of the membership's JSON and of keyed archives.
#include "Models/FeedFilter.h"

#include "tests/app/ModelFixtures.h"

using namespace ferrolin;
using modelfixtures::parse;

// Rows after the first each spoil one condition, and any such failure means no filter at all. The
// label is percent-decoded, so "Top%20stories" becomes "Top stories" while the stray sign in
// "100%" refuses it. "filter_type" must be text inside "params", not beside it, and one number
// among the other params is enough to refuse the whole. The pagination must be present and match a
// known mode to the letter.
TEST(FeedFilterTest, WhatMakesAFilter) {
    struct Case {
        const char* json;
        const char* label; // nullptr: no filter
    };
    const std::vector<Case> cases = {
        {R"({"label":"Top%20stories","pagination":"standard","params":{"filter_type":"top"}})",
         "Top stories"},
        {R"({"label":"100%","pagination":"standard","params":{"filter_type":"top"}})", nullptr},
        {R"({"label":"Top","pagination":"standard","params":{},"filter_type":"top"})", nullptr},
        {R"({"label":"Top","pagination":"standard","params":{"filter_type":3}})", nullptr},
        {R"({"label":"Top","pagination":"standard","params":{"filter_type":"top","n":1}})",
         nullptr},
        {R"({"label":"Top","pagination":"Standard","params":{"filter_type":"top"}})", nullptr},
        {R"({"label":"Top","pagination":"","params":{"filter_type":"top"}})", nullptr},
        {R"({"label":"Top","params":{"filter_type":"top"}})", nullptr},
        {R"({"pagination":"none","params":{"filter_type":"top"}})", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<FeedFilter> filter = FeedFilter::fromJSON(parse(c.json));
        ASSERT_EQ(filter.has_value(), c.label != nullptr) << c.json;
        if (filter) {
            EXPECT_EQ(filter->label, QString::fromUtf8(c.label));
        }
    }
    // The type is copied out of the params, not moved, so "filter_type" is still among the
    // parameters that go into the feed's query.
    const FeedFilter filter = *FeedFilter::fromJSON(parse(cases.front().json));
    EXPECT_EQ(filter.type, u"top"_qs);
    EXPECT_EQ(filter.parameters, (FeedFilter::Parameters{{u"filter_type"_qs, u"top"_qs}}));
}

TEST(FeedFilterTest, EqualityIgnoresTheTypeAndArchivesKeepIt) {
    FeedFilter a = *FeedFilter::fromJSON(
        parse(R"({"label":"A","pagination":"none","params":{"filter_type":"x"}})"));
    FeedFilter b = a;
    b.type = u"other"_qs;
    // Two filters that differ in type alone compare equal, so an equality check cannot show that
    // an archive kept the type. That is why it is compared separately after the round trip.
    EXPECT_EQ(a, b);
    b.pagination = FeedPagination::standard;
    EXPECT_NE(a, b);

    const auto read = modelfixtures::roundTrip<FeedFilter>(std::make_shared<FeedFilter>(a));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, a);
    EXPECT_EQ(read->type, u"x"_qs);

    // RawObject writes hand-picked entries under the class name "FeedFilter", which gives an
    // archive no real filter would produce. "older" is no pagination mode, so reading yields
    // nothing instead of falling back to a default mode.
    const auto damaged =
        modelfixtures::roundTrip<FeedFilter>(std::make_shared<modelfixtures::RawObject>(
            u"FeedFilter"_qs, storage::ArchiveValue::Entries{
                                  {u"label"_qs, "A"},
                                  {u"type"_qs, "x"},
                                  {u"paginationString"_qs, "older"},
                                  {u"parameters"_qs, storage::ArchiveValue::dictionary({})}}));
    EXPECT_FALSE(damaged);
}
