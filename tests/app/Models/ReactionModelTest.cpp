// Reactions of the reactions endpoint's JSON.
#include "Models/ReactionModel.h"

#include "Extensions/ColorPalette.h"
#include "tests/app/ModelFixtures.h"

#include <QJsonArray>

using namespace ferrolin;

TEST(ReactionModelTest, ElementsOfAReactionsPage) {
    const QJsonArray elements = modelfixtures::fixture("reactions.json")[u"reactions"_qs].toArray();
    // Failed elements are kept as empty optionals, so an index here matches the element's position
    // in the fixture.
    std::vector<std::optional<ReactionModel>> reactions;
    for (const QJsonValue& element : elements)
        reactions.push_back(ReactionModel::fromJSON(element.toObject()));
    // Guards the fixed indexes below; a shorter fixture stops the test here.
    ASSERT_EQ(reactions.size(), 4u);

    ASSERT_TRUE(reactions[0]);
    EXPECT_EQ(reactions[0]->id, 31);
    EXPECT_EQ(reactions[0]->userId, 7);
    EXPECT_EQ(reactions[0]->firstName, u"Ana"_qs);
    EXPECT_EQ(reactions[0]->city, u"Porto"_qs);
    EXPECT_EQ(reactions[0]->details, u"Engineer"_qs);
    EXPECT_EQ(reactions[0]->avatar.color, ui::Color::fromPacked(0xE2904A));
    EXPECT_FALSE(reactions[1]); // numeric id
    EXPECT_FALSE(reactions[2]); // no avatar
    ASSERT_TRUE(reactions[3]);  // null and mistyped optionals fall back
    // Missing names become empty strings, while missing details stay absent, so callers can tell
    // the two kinds of field apart.
    EXPECT_EQ(reactions[3]->firstName, QString());
    EXPECT_EQ(reactions[3]->lastName, QString());
    EXPECT_FALSE(reactions[3]->privateProfile);
    EXPECT_FALSE(reactions[3]->details);
    EXPECT_EQ(reactions[3]->avatar.color, ColorPalette::imageBackgroundBlue);
}

TEST(ReactionModelTest, SameIdAndPrivacyAreTheSameReaction) {
    // Dereferences without a check, so each literal needs text ids and an avatar object, even an
    // empty one.
    const auto reaction = [](const char* json) {
        return *ReactionModel::fromJSON(modelfixtures::parse(json));
    };
    // User 1 named A and user 2 named B compare equal because both reactions have id 5. Below, the
    // privacy flag alone separates two with the same id.
    EXPECT_EQ(reaction(R"({"user_id":"1","id":"5","first_name":"A","avatar":{}})"),
              reaction(R"({"user_id":"2","id":"5","first_name":"B","avatar":{}})"));
    EXPECT_NE(reaction(R"({"user_id":"1","id":"5","avatar":{}})"),
              reaction(R"({"user_id":"1","id":"5","private_profile":true,"avatar":{}})"));
}
