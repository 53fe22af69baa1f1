#include "Models/MobileEngagement.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

QStringList channelsOf(const std::vector<ShareIntent>& intents) {
    QStringList channels;
    for (const ShareIntent& intent : intents)
        channels << intent.channel + u"@"_qs + intent.advocateID;
    return channels;
}

} // namespace

TEST(MobileEngagementTest, EngagementsWithTheirMembersShareIntents) {
    const auto engagements =
        MobileEngagement::engagements(itemfixtures::load(u"engagements.json"_qs));
    ASSERT_TRUE(engagements);
    // e3 has no channel and is dropped; the others keep their order.
    QStringList ids;
    for (const MobileEngagement& engagement : *engagements)
        ids << engagement.identifier.value_or(u"-"_qs);
    EXPECT_EQ(ids, QStringList({u"e1"_qs, u"e2"_qs, u"e4"_qs, u"-"_qs}));

    const MobileEngagement& first = engagements->at(0);
    EXPECT_EQ(first.channel, u"linkedin"_qs);
    EXPECT_EQ(first.contentChannelID, u"3"_qs);
    EXPECT_EQ(first.url, QUrl(u"https://news.example.com/a/501"_qs));
    EXPECT_EQ(first.type, u"share"_qs);
    EXPECT_EQ(first.createdAt, QDateTime(QDate(2019, 1, 31), QTime(9, 20, 30), Qt::UTC));
    EXPECT_FALSE(first.updatedAt); // a date without a time

    // Every engagement of member 7 gets all of member 7's intents, in the answer's order; the
    // intent whose "advocate_id" is a number is not made.
    const QStringList member7 = {u"linkedin@7"_qs, u"twitter@7"_qs};
    EXPECT_EQ(channelsOf(first.shareIntents), member7);
    EXPECT_EQ(channelsOf(engagements->at(1).shareIntents), member7);
    EXPECT_EQ(first.shareIntents[0].trackableURL, QUrl(u"https://trk.example.com/a1"_qs));
    EXPECT_FALSE(first.shareIntents[1].trackableURL); // "not a url"
    // Without a member (e4), or with a numeric one (the last), no intents.
    EXPECT_TRUE(engagements->at(2).shareIntents.empty());
    const MobileEngagement& numeric = engagements->at(3);
    EXPECT_FALSE(numeric.advocateID || numeric.identifier || numeric.url);
    EXPECT_TRUE(numeric.shareIntents.empty());
}

TEST(MobileEngagementTest, AnswersWithoutEngagements) {
    struct Case {
        const char* json;
        std::optional<size_t> count;
    };
    const std::vector<Case> cases = {
        {R"({"engagements":[],"linked":{"share_intents":[]}})", 0},
        {R"({"engagements":[{"channel":"x"}]})", 1},
        {R"({"engagements":[{"channel":"x","advocate_id":"1"}],"linked":[]})", 1},
        {R"({"linked":{"share_intents":[]}})", std::nullopt},
        {R"({"engagements":{}})", std::nullopt},
        {R"({"engagements":[{"channel":"x"}, 3]})", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto engagements =
            MobileEngagement::engagements(itemfixtures::value(c.json).toObject());
        EXPECT_EQ(engagements ? std::optional<size_t>(engagements->size()) : std::nullopt, c.count)
            << c.json;
    }
}
