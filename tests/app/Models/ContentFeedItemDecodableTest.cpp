/*
 * Decodes feed elements that carry content, in their plain, image, video and message forms, and
 * pins down how strict each member is. Each test takes a fixture envelope, often with one member
 * changed, and runs it through the general element decoder, which chooses the payload class by the
 * envelope's type. The payload is then cast to the class under test. Further checks cover the
 * kind, text and path of decoding errors, the order in which a video element is read, and the
 * parsing of border colours.
 */
#include "Models/ContentFeedItemDecodable.h"
#include "Models/AnyFeedItemDecodable.h"
#include "Models/MessageContentFeedItemDecodable.h"
#include "Models/VideoContentFeedItemDecodable.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

AnyFeedItemDecodable decodeContentItem(const QJsonObject& envelope) {
    return ZRJSONDecoder().decode<AnyFeedItemDecodable>(envelope);
}

// Null when the element decoded to a payload of another class; a decoding error is not caught
// here. The returned pointer shares ownership, so the payload outlives the temporary element it
// came from.
template <typename T> std::shared_ptr<const T> payload(const QJsonObject& envelope) {
    return std::dynamic_pointer_cast<const T>(decodeContentItem(envelope).item);
}

} // namespace

TEST(ContentFeedItemDecodableTest, EveryMemberOfAFullElement) {
    const AnyFeedItemDecodable element = decodeContentItem(itemfixtures::load(u"content.json"_qs));
    EXPECT_EQ(element.type, FeedItemTypeDecodable::content);
    const auto item = std::dynamic_pointer_cast<const ContentFeedItemDecodable>(element.item);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id(), 501);
    EXPECT_FALSE(item->liked);
    EXPECT_TRUE(item->canShare && item->isFeatured && item->bookmarked);
    // These ids stay strings, while the ids inside content_channels are numbers. The table below
    // refuses each form in the other's place.
    EXPECT_EQ(item->contentChannelIds, QStringList({u"3"_qs, u"9"_qs}));
    EXPECT_EQ(item->contentHost, u"news.example.com"_qs);
    EXPECT_EQ(item->externalContentUrl->url(), QUrl(u"https://news.example.com/a/501?ref=app"_qs));
    // Compared in UTC, so the expectation does not depend on the offset the time was written with.
    EXPECT_EQ(item->publishedAt->toUTC(), QDateTime(QDate(2019, 3, 7), QTime(13, 5), Qt::UTC));
    EXPECT_EQ(item->reactionCounts.at(u"likes"_qs), 12);
    // The key has to exist, as at() would throw otherwise: a null count is kept as an entry
    // without a value and is not left out.
    EXPECT_EQ(item->reactionCounts.at(u"claps"_qs), std::nullopt);
    ASSERT_EQ(item->contentChannels.size(), 2u);
    EXPECT_EQ(item->contentChannels[1].id, 9);
    EXPECT_EQ(item->contentChannels[1].name, u"Sales"_qs);
    ASSERT_EQ(item->buttons.size(), 1u);
    EXPECT_EQ(item->buttons[0].buttonText(), u"Read more"_qs);
    EXPECT_EQ(item->buttons[0].destinationCode, u"open"_qs);
    EXPECT_EQ(item->buttons[0].type, ButtonActionType::navigation);
    EXPECT_EQ(item->orientation, ContentOrientation::portrait);
    EXPECT_EQ(item->feedItemId, 7001);
    EXPECT_EQ(item->sourceAvatar->color, ui::Color(1, 0, 0));
    EXPECT_EQ(item->publicationState, PublicationState::published);

    // Optional members may be missing or null alike.
    for (const char* name : {"content-required-only.json", "content-optional-nulls.json"}) {
        // Both files must give the same result, so a missing member and a null one cannot drift
        // apart.
        const auto bare = payload<ContentFeedItemDecodable>(itemfixtures::load(name));
        ASSERT_TRUE(bare) << name;
        EXPECT_FALSE(bare->backgroundImageUrl || bare->contentUrl || bare->description ||
                     bare->publishedAt || bare->sourceUrl || bare->title || bare->feedItemId ||
                     bare->sourceAvatar)
            << name;
        EXPECT_TRUE(bare->reactionCounts.empty()) << name;
    }
    const AnyFeedItemDecodable image =
        decodeContentItem(itemfixtures::load(u"content-required-only.json"_qs));
    // Image content has no payload class of its own; only the element's type sets it apart from
    // plain content.
    EXPECT_EQ(image.type, FeedItemTypeDecodable::imageContent);
    EXPECT_EQ(
        std::dynamic_pointer_cast<const ContentFeedItemDecodable>(image.item)->publicationState,
        PublicationState::forReview);
}

TEST(ContentFeedItemDecodableTest, WhichMembersFailTheElement) {
    struct Case {
        const char* fixture;
        // Other paths count from the element's attributes, with dots leading into nested objects,
        // as in "video.duration".
        const char* path; // "" replaces the envelope's type
        const char* json; // nullptr removes the member
        bool decodes;
    };
    // The two addresses differ on purpose in strictness: an empty background_image_url fails the
    // element, while source_url accepts any string and fails only on another type. Enumerated
    // values must match exactly, case included. Booleans and counts are not converted, so 1 is no
    // boolean and "3" is no count. A time needs its zone and may not carry fractions of a second.
    const std::vector<Case> cases = {
        {"content.json", "id", R"("501")", false},
        {"content.json", "liked", nullptr, false},
        {"content.json", "liked", "null", false},
        {"content.json", "liked", "1", false},
        {"content.json", "background_image_url", R"("")", false},
        {"content.json", "source_url", R"("")", true},
        {"content.json", "source_url", R"("not a url")", true},
        {"content.json", "source_url", "12", false},
        {"content.json", "reaction_counts", R"({"likes":null})", true},
        {"content.json", "reaction_counts", R"({"likes":"3"})", false},
        {"content.json", "reaction_counts", "null", false},
        {"content.json", "orientation", R"("Portrait")", false},
        {"content.json", "publication_state", R"("archived")", true},
        {"content.json", "publication_state", R"("live")", false},
        {"content.json", "published_at", R"("2019-03-07T15:05:00+02:00")", true},
        {"content.json", "published_at", R"("2019-03-07")", false},
        {"content.json", "published_at", R"("2019-03-07T13:05:00.000Z")", false},
        {"content.json", "content_channels", R"([{"id":"3","name":"News"}])", false},
        {"content.json", "content_channels", R"([{"id":3}])", false},
        {"content.json", "content_channel_ids", "[3]", false},
        {"content.json", "buttons", nullptr, false},
        {"content.json", "buttons", R"([{"button_text":"Go"}])", false},
        {"content.json", "buttons", R"([{"type":"externalNavigation"}])", false},
        {"content.json", "buttons", R"([{"type":"Deeplink"}])", false},
        {"content.json", "buttons", R"([{"type":"external_navigation","button_text":3}])", false},
        {"content.json", "source_avatar", R"({"url":""})", false},
        {"content.json", "source_avatar", R"({"color":255})", true},
        {"content.json", "", R"("Content")", false},
        {"content.json", "", R"("empty_state")", false},
        {"content-video.json", "video", nullptr, false},
        {"content-video.json", "video.duration", "30", false},
        {"content-video.json", "video.url", R"("")", false},
        {"content-video.json", "video.url", nullptr, true},
        {"content-video.json", "video.embed_html", nullptr, true},
        {"content-message.json", "border_color", nullptr, false},
        {"content-message.json", "border_color", "0", false},
        {"content-message.json", "border_color", R"("no digits")", true},
    };
    for (const Case& c : cases) {
        const QJsonObject envelope = itemfixtures::varied(
            itemfixtures::load(QString::fromUtf8(c.fixture)), QString::fromUtf8(c.path), c.json);
        // A removed member has a null `json`, which must not be added to a string, so it is shown
        // as "(none)".
        const auto describe = [&c] {
            return std::string(c.fixture) + " " + c.path + "=" + (c.json ? c.json : "(none)");
        };
        try {
            decodeContentItem(envelope);
            // Reached only when nothing was thrown, so a case that should fail is reported here
            // and one that should decode is reported in the handler.
            EXPECT_TRUE(c.decodes) << describe();
        } catch (const coding::DecodingError& error) {
            EXPECT_FALSE(c.decodes) << describe() << ": " << error.what();
        }
    }
}

TEST(ContentFeedItemDecodableTest, ErrorsNameTheTypeAndThePlace) {
    const QJsonObject badOrientation = itemfixtures::varied(itemfixtures::load(u"content.json"_qs),
                                                            u"orientation"_qs, R"("Portrait")");
    try {
        decodeContentItem(badOrientation);
        // Without this the test would pass silently if decoding succeeded, because the checks sit
        // in the handler.
        FAIL();
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.kind(), coding::DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(),
                  u"Cannot initialize ContentOrientation from invalid String value Portrait"_qs);
        // The path starts at the envelope, so it includes "attributes" although the change above
        // named only "orientation".
        EXPECT_EQ(error.pathText(), u"attributes.orientation"_qs);
    }
    QJsonObject nullAttributes = itemfixtures::load(u"content.json"_qs);
    // The key stays present with a null value, which is reported as valueNotFound.
    nullAttributes.insert(u"attributes"_qs, QJsonValue::Null);
    try {
        decodeContentItem(nullAttributes);
        FAIL();
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.kind(), coding::DecodingError::Kind::valueNotFound);
    }
    // The video is read before any content member.
    QJsonObject noVideoNoId = itemfixtures::load(u"content-video.json"_qs);
    noVideoNoId = itemfixtures::varied(noVideoNoId, u"video"_qs, nullptr);
    // With both members gone, the error names whichever is read first. Reading the content members
    // before the video would report "id" and fail the check below.
    noVideoNoId = itemfixtures::varied(noVideoNoId, u"id"_qs, nullptr);
    try {
        decodeContentItem(noVideoNoId);
        FAIL();
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.debugDescription(), u"No value associated with key \"video\"."_qs);
    }
}

TEST(ContentFeedItemDecodableTest, VideoAndMessageForms) {
    const auto video =
        payload<VideoContentFeedItemDecodable>(itemfixtures::load(u"content-video.json"_qs));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->video.duration, u"01:30"_qs);
    EXPECT_EQ(video->video.embededHtml, u"<iframe></iframe>"_qs);
    EXPECT_EQ(video->video.sourceType, u"native"_qs);
    EXPECT_EQ(video->id(), 504);

    struct Case {
        const char* text;
        // Red, green and blue packed into 24 bits: 0x1A2B3C is red 0x1A, green 0x2B, blue 0x3C.
        quint64 color;
    };
    // The "#" is optional and letter case does not matter. With eight digits the first two are
    // dropped, so #FF1A2B3C gives 0x1A2B3C. Text without a leading hex digit gives 0, which is
    // black, and does not fail the element.
    for (const Case& c : std::vector<Case>{{R"("#1A2B3C")", 0x1A2B3C},
                                           {R"("1a2b3c")", 0x1A2B3C},
                                           {R"("#000000")", 0},
                                           {R"("none")", 0},
                                           {R"("#FF1A2B3C")", 0x1A2B3C}}) {
        const auto message = payload<MessageContentFeedItemDecodable>(itemfixtures::varied(
            itemfixtures::load(u"content-message.json"_qs), u"border_color"_qs, c.text));
        ASSERT_TRUE(message) << c.text;
        EXPECT_EQ(message->borderColor, ui::Color::fromPacked(c.color)) << c.text;
        // A message payload is a content payload too.
        EXPECT_TRUE(std::dynamic_pointer_cast<const ContentFeedItemDecodable>(message));
    }
}
