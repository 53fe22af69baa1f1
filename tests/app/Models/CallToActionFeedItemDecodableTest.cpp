/*
 * Decodes call-to-action elements of a feed and checks which JSON they accept. Each element goes
 * through the general feed element decoder, as it would inside a page, and the payload is then
 * cast to the call-to-action type. The first test reads a full and a minimal fixture; the second
 * changes one member of the full fixture at a time and expects either a payload or a decoding
 * error. The subtype's raw values are checked at the end.
 */
#include "Models/CallToActionFeedItemDecodable.h"
#include "Models/AnyFeedItemDecodable.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Turns a decoding error into nullopt so that the tables can compare plain booleans. Other
// exceptions pass through. The payload is returned as a copy and so does not depend on the decoded
// element.
std::optional<CallToActionFeedItemDecodable> decodeCallToAction(const QJsonObject& envelope) {
    try {
        const AnyFeedItemDecodable element = ZRJSONDecoder().decode<AnyFeedItemDecodable>(envelope);
        return *std::dynamic_pointer_cast<const CallToActionFeedItemDecodable>(element.item);
    } catch (const coding::DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

TEST(CallToActionFeedItemDecodableTest, FullAndBareElements) {
    const auto full = decodeCallToAction(itemfixtures::load(u"cta.json"_qs));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id(), 801);
    // The service sends this id as a string, which is read into a number: "9" becomes 9, while a
    // bare 9 or "9x" fails in the table below.
    EXPECT_EQ(full->subjectId.intValue, 9);
    EXPECT_EQ(full->subtype, CallToActionSubtype::channelFollow);
    EXPECT_EQ(full->endpoint, u"content_channels/9/follow"_qs);
    EXPECT_EQ(full->method, u"PUT"_qs);
    EXPECT_EQ(full->imageUrl->url(), QUrl(u"https://cdn.example.com/channel9.jpg"_qs));
    EXPECT_EQ(full->title, u"Follow Sales"_qs);
    EXPECT_EQ(full->publishedAt, QDateTime(QDate(2019, 3, 7), QTime(13, 5), Qt::UTC));
    EXPECT_EQ(full->buttons.at(0).type, ButtonActionType::submission);
    EXPECT_EQ(full->followersCount, 40);

    const auto bare = decodeCallToAction(itemfixtures::load(u"cta-required-only.json"_qs));
    ASSERT_TRUE(bare);
    // One expectation covers all optional members: a single one that is set makes the whole
    // expression true and fails it.
    EXPECT_FALSE(bare->endpoint || bare->method || bare->imageUrl || bare->description ||
                 bare->publishedAt || bare->followersCount);
    // The list may be empty but not absent; removing "buttons" fails the element in the next test.
    EXPECT_TRUE(bare->buttons.empty());
}

TEST(CallToActionFeedItemDecodableTest, WhatFailsTheElement) {
    struct Case {
        const char* path;
        // JSON text that replaces the member; nullptr removes it, which differs from the text
        // "null".
        const char* json;
        bool decodes;
    };
    // The element's own "id" must be a number although "subject_id" must be a string. Optional
    // members accept null, but a value of the wrong type still fails the element instead of being
    // dropped.
    const std::vector<Case> cases = {
        {"subtype", R"("Channel_follow")", false},
        {"subtype", R"("channel_follow ")", false},
        {"subject_id", "9", false},
        {"subject_id", R"("9x")", false},
        {"id", R"("801")", false},
        {"title", nullptr, false},
        {"buttons", nullptr, false},
        {"buttons", R"([{"button_text":"Follow"}])", false},
        {"followers_count", "null", true},
        {"followers_count", R"("40")", false},
        {"background_image_url", "null", true},
        {"background_image_url", "7", false},
        {"published_at", R"("2019-03-07")", false},
    };
    for (const Case& c : cases) {
        const auto item = decodeCallToAction(itemfixtures::varied(
            itemfixtures::load(u"cta.json"_qs), QString::fromUtf8(c.path), c.json));
        EXPECT_EQ(item.has_value(), c.decodes) << c.path << "=" << (c.json ? c.json : "(none)");
    }

    // A bad image address leaves a holder without a URL; null leaves no holder.
    const auto badImage = decodeCallToAction(itemfixtures::varied(
        itemfixtures::load(u"cta.json"_qs), u"background_image_url"_qs, R"("a b")"));
    ASSERT_TRUE(badImage && badImage->imageUrl);
    // Two levels are optional here: the holder says that a string was sent, and its url() says
    // whether that string could be read as a URL.
    EXPECT_FALSE(badImage->imageUrl->url());
    const auto noImage = decodeCallToAction(itemfixtures::varied(
        itemfixtures::load(u"cta.json"_qs), u"background_image_url"_qs, "null"));
    EXPECT_FALSE(noImage->imageUrl);
    // "follower_count" is a channel's key, not this one's.
    QJsonObject channelKey =
        itemfixtures::varied(itemfixtures::load(u"cta.json"_qs), u"followers_count"_qs, nullptr);
    // Put in only after the right key was removed, so a count could come from nowhere but the
    // wrong key.
    channelKey = itemfixtures::varied(channelKey, u"follower_count"_qs, "5");
    EXPECT_FALSE(decodeCallToAction(channelKey)->followersCount);

    EXPECT_EQ(fromRawValue<CallToActionSubtype>(u"channel_follow"_qs),
              CallToActionSubtype::channelFollow);
    // Raw values are matched with their case, so the upper-case spelling finds no subtype.
    EXPECT_FALSE(fromRawValue<CallToActionSubtype>(u"CHANNEL_FOLLOW"_qs));
    EXPECT_EQ(rawValue(CallToActionSubtype::channelFollow), u"channel_follow"_qs);
}
