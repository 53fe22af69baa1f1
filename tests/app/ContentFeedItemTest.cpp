/*
 * Checks how a stored record and a decoded JSON element are joined into a feed item model. Each
 * case loads a fixture, decodes it to an AnyFeedItemDecodable and hands it, usually with a small
 * record, to a model constructor or to makeFeedItem. The flags must come from the record and the
 * content from the payload, so the two are given opposite flags on purpose. A model handed an
 * element of the wrong kind must throw a ModelError that names both kinds. Where a fixture lacks
 * the needed value, one of its keys is replaced before decoding.
 */
#include "Models/ContentFeedItem.h"
#include "ItemFixtures.h"
#include "Models/FeedItemObject.h"
#include "Models/MessageContentFeedItem.h"
#include "Models/ModelError.h"
#include "Models/QuestionFeedItem.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// The result keeps the concrete kind found in the JSON, which the models check when they are built
// from it.
AnyFeedItemDecodable element(const char* fixture) {
    return ZRJSONDecoder().decode<AnyFeedItemDecodable>(itemfixtures::load(fixture));
}

// A stored record whose flags differ from those of the element's JSON.
FeedItemObject record(qint64 id) {
    // The record's own payload is an empty object, so the content the tests read can't have come
    // from the record.
    FeedItemObject object(id, QByteArray("{}"));
    object.setLiked(true);
    object.setViewed(true);
    object.setBookmarked(false);
    return object;
}

} // namespace

TEST(ContentFeedItemTest, FlagsFromTheRecordFieldsFromThePayload) {
    const ContentFeedItem item(record(501), element("content.json"));
    EXPECT_EQ(item.id(), 501);
    EXPECT_TRUE(item.liked());       // the JSON says false
    EXPECT_TRUE(item.viewed());      // the JSON says false
    EXPECT_FALSE(item.bookmarked()); // the JSON says true
    EXPECT_FALSE(item.shared());
    EXPECT_EQ(item.externalContentUrl, QUrl(u"https://news.example.com/a/501?ref=app"_qs));
    // The channels are compared as a whole vector, so their order and number count as well as
    // their ids and names.
    EXPECT_EQ(item.contentChannels,
              (std::vector<ContentFeedItem::Channel>{{3, u"News"_qs}, {9, u"Sales"_qs}}));
    EXPECT_EQ(item.sourceAvatar->color, 0xff0000u);
    ASSERT_EQ(item.buttons.size(), 1u);
    EXPECT_EQ(item.buttons[0],
              (Button{u"Read more"_qs, u"open"_qs, u"https://news.example.com/a/501"_qs, u"GET"_qs,
                      ButtonActionType::navigation}));

    // Nothing is set as "shared" directly: the flag follows from the record's list of networks, so
    // one entry is enough to turn it from false to true.
    FeedItemObject sharedRecord = record(501);
    sharedRecord.sharedSocialNetworks().append(u"linkedin"_qs);
    EXPECT_TRUE(ContentFeedItem(sharedRecord, element("content.json")).shared());

    // A button text with an invalid escape has no text at all.
    const AnyFeedItemDecodable badEscape = ZRJSONDecoder().decode<AnyFeedItemDecodable>(
        itemfixtures::varied(itemfixtures::load(u"content.json"_qs), u"buttons"_qs,
                             R"([{"button_text":"100%","type":"label"}])"));
    // The button itself must survive even though its text does not, and at(0) would throw if it
    // had been dropped.
    EXPECT_FALSE(ContentFeedItem(record(501), badEscape).buttons.at(0).text);
}

TEST(ContentFeedItemTest, ModelsRefusePayloadsOfOtherKinds) {
    struct Case {
        const char* fixture;
        std::function<void(const AnyFeedItemDecodable&)> build;
        std::optional<QString> expected; // nothing: builds
        QString received = {};
    };
    // The lambdas build a model and discard it at once, because the thing under test is whether
    // the constructor throws.
    const auto content = [](const AnyFeedItemDecodable& e) { ContentFeedItem(record(1), e); };
    const auto message = [](const AnyFeedItemDecodable& e) {
        MessageContentFeedItem(record(1), e);
    };
    const auto question = [](const AnyFeedItemDecodable& e) { QuestionFeedItem(record(1), e); };
    // A content model also accepts message and video elements, so the check is not for one exact
    // kind. The message and question models are stricter and refuse a plain content element.
    const std::vector<Case> cases = {
        {"question.json", content, u"ContentFeedItemDecodable"_qs, u"QuestionFeedItemDecodable"_qs},
        {"content-message.json", content, std::nullopt},
        {"content-video.json", content, std::nullopt},
        {"content.json", message, u"MessageContentFeedItemDecodable"_qs,
         u"ContentFeedItemDecodable"_qs},
        {"cta.json", message, u"MessageContentFeedItemDecodable"_qs,
         u"CallToActionFeedItemDecodable"_qs},
        {"content.json", question, u"QuestionFeedItemDecodable"_qs, u"ContentFeedItemDecodable"_qs},
    };
    for (const Case& c : cases) {
        try {
            c.build(element(c.fixture));
            // Reached when the constructor did not throw, so a case that names an expected type
            // fails here.
            EXPECT_FALSE(c.expected) << c.fixture;
        } catch (const ModelError& error) {
            // An assertion that stops the test, because the lines below dereference the expected
            // type.
            ASSERT_TRUE(c.expected) << c.fixture;
            EXPECT_EQ(error.kind(), ModelError::Kind::invalidDecodableType);
            EXPECT_EQ(error.expected(), *c.expected) << c.fixture;
            EXPECT_EQ(error.received(), c.received) << c.fixture;
        }
    }
}

TEST(ContentFeedItemTest, MessageBorderColoursAndQuestions) {
    struct Case {
        const char* text;
        QColor color;
    };
    // The inner quotes are part of each text because it is put into the payload as raw JSON. The
    // hash is optional and case doesn't matter. With eight digits the first pair is not a colour
    // channel: "#FF1A2B3C" gives red 1A, green 2B and blue 3C. Text that is no colour falls back
    // to black.
    const std::vector<Case> cases = {
        {R"("#ff0000")", QColor(255, 0, 0)},
        {R"("FF0000")", QColor(255, 0, 0)},
        {R"("#FF1A2B3C")", QColor(0x1A, 0x2B, 0x3C)},
        {R"("#000000")", QColor(0, 0, 0)},
        {R"("none")", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const AnyFeedItemDecodable message =
            ZRJSONDecoder().decode<AnyFeedItemDecodable>(itemfixtures::varied(
                itemfixtures::load(u"content-message.json"_qs), u"border_color"_qs, c.text));
        const QColor border = MessageContentFeedItem(record(505), message).borderColor;
        // QColor's rgb() always reports full alpha, so a transparent colour would pass this line.
        // The next one checks the alpha by itself.
        EXPECT_EQ(border.rgb(), c.color.rgb()) << c.text;
        EXPECT_EQ(border.alphaF(), 1.0) << c.text;
    }

    const QuestionFeedItem question(record(1), element("question.json"));
    EXPECT_EQ(question.id(), 123); // the record's id is not read
    EXPECT_EQ(question.type, QuestionType::dropdown);
    EXPECT_EQ(question.choices, QStringList({u"Berlin"_qs, u"Lisbon"_qs}));
    EXPECT_EQ(question.helpText, u"Pick the nearest one"_qs);

    // The model of each kind.
    EXPECT_TRUE(std::dynamic_pointer_cast<MessageContentFeedItem>(
        makeFeedItem(record(505), element("content-message.json"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<QuestionFeedItem>(
        makeFeedItem(record(1), element("question.json"))));
}
