/*
 * Builds the feed models that screens use from a stored record and a decoded element, and checks
 * which of the two each value comes from. Content models take their flags from the record and
 * their other fields from the payload. A model given a payload of the wrong class throws a
 * ModelError that names the expected and the received class. The last test takes a seeded page
 * through decoding, the record and the factory, and checks the class built for each kind.
 */
#include "Models/ContentFeedItem.h"
#include "Models/CallToActionFeedItem.h"
#include "Models/CarouselFeedItem.h"
#include "Models/FeedDecodable.h"
#include "Models/FeedItemFactory.h"
#include "Models/FeedItemObject.h"
#include "Models/MessageContentFeedItem.h"
#include "Models/ModelError.h"
#include "Models/OnboardingFeedItem.h"
#include "Models/QuestionFeedItem.h"
#include "Models/VideoContentFeedItem.h"
#include "Models/WelcomeVideoFeedItem.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeindex>

using namespace ferrolin;

namespace {

AnyFeedItemDecodable element(const char* fixture) {
    return ZRJSONDecoder().decode<AnyFeedItemDecodable>(itemfixtures::load(fixture));
}

// A stored record whose flags differ from those of the element's JSON.
FeedItemObject record(qint64 id) {
    // The stored bytes are an empty object, yet the models below come out filled: their fields are
    // read from the element passed beside the record, not from these bytes.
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
    // There is no stored flag for this one: it follows from the record's list of social networks,
    // which is empty here, and a single entry turns it on below.
    EXPECT_FALSE(item.shared());
    EXPECT_EQ(item.externalContentUrl, QUrl(u"https://news.example.com/a/501?ref=app"_qs));
    EXPECT_EQ(item.contentChannels,
              (std::vector<ContentFeedItem::Channel>{{3, u"News"_qs}, {9, u"Sales"_qs}}));
    EXPECT_EQ(item.sourceAvatar->color, ui::Color(1, 0, 0));
    ASSERT_EQ(item.buttons.size(), 1u);
    // Compares the whole button at once, so a change to any of its five values shows up here.
    EXPECT_EQ(item.buttons[0],
              (Button{u"Read more"_qs, u"open"_qs, u"https://news.example.com/a/501"_qs, u"GET"_qs,
                      ButtonActionType::navigation}));

    FeedItemObject sharedRecord = record(501);
    sharedRecord.sharedSocialNetworks().append(u"linkedin"_qs);
    EXPECT_TRUE(ContentFeedItem(sharedRecord, element("content.json")).shared());

    // A button text with an invalid escape has no text at all.
    const AnyFeedItemDecodable badEscape = ZRJSONDecoder().decode<AnyFeedItemDecodable>(
        itemfixtures::varied(itemfixtures::load(u"content.json"_qs), u"buttons"_qs,
                             R"([{"button_text":"100%","type":"label"}])"));
    // In "100%" the percent sign is not followed by two hex digits, so the text cannot be decoded.
    // The button itself must survive, as at(0) would throw on an empty list.
    EXPECT_FALSE(ContentFeedItem(record(501), badEscape).buttons.at(0).text);
}

TEST(ContentFeedItemTest, ModelsRefusePayloadsOfOtherKinds) {
    struct Case {
        const char* fixture;
        std::function<void(const AnyFeedItemDecodable&)> build;
        // Holds the payload class the model asks for; the class it was given is in `received`,
        // which stays empty for cases that build.
        std::optional<QString> expected; // nothing: builds
        QString received = {};
    };
    // The model is built and dropped at once; only the constructor's check of the payload matters.
    const auto content = [](const AnyFeedItemDecodable& e) { ContentFeedItem(record(1), e); };
    const auto message = [](const AnyFeedItemDecodable& e) {
        MessageContentFeedItem(record(1), e);
    };
    const auto question = [](const AnyFeedItemDecodable& e) { QuestionFeedItem(record(1), e); };
    const auto video = [](const AnyFeedItemDecodable& e) { VideoContentFeedItem(record(1), e); };
    // Message and video payloads also count as content payloads, so the content model accepts
    // them. The reverse does not hold: a plain content payload is refused by the message and the
    // video model, and a message payload by the video model.
    const std::vector<Case> cases = {
        {"question.json", content, u"ContentFeedItemDecodable"_qs, u"QuestionFeedItemDecodable"_qs},
        {"content-message.json", content, std::nullopt},
        {"content-video.json", content, std::nullopt},
        {"content.json", message, u"MessageContentFeedItemDecodable"_qs,
         u"ContentFeedItemDecodable"_qs},
        {"cta.json", message, u"MessageContentFeedItemDecodable"_qs,
         u"CallToActionFeedItemDecodable"_qs},
        {"content.json", question, u"QuestionFeedItemDecodable"_qs, u"ContentFeedItemDecodable"_qs},
        {"content-message.json", video, u"VideoContentFeedItemDecodable"_qs,
         u"MessageContentFeedItemDecodable"_qs},
        {"content.json", video, u"VideoContentFeedItemDecodable"_qs,
         u"ContentFeedItemDecodable"_qs},
    };
    for (const Case& c : cases) {
        try {
            c.build(element(c.fixture));
            // Getting this far means that the model was built, which is wrong for any case that
            // names an expected class.
            EXPECT_FALSE(c.expected) << c.fixture;
        } catch (const ModelError& error) {
            // Stops the test for a case that should have built, since `expected` is dereferenced
            // below.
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
        // The colour is opaque in each case: the leading FF of "#FF1A2B3C" is dropped and not used
        // as alpha, and text without hex digits falls back to black.
        ui::Color color;
    };
    const std::vector<Case> cases = {
        {R"("#ff0000")", ui::Color(1, 0, 0)},
        {R"("FF0000")", ui::Color(1, 0, 0)},
        {R"("#FF1A2B3C")", ui::Color::rgb255(0x1A, 0x2B, 0x3C)},
        {R"("#000000")", ui::Color::black()},
        {R"("none")", ui::Color::black()},
    };
    for (const Case& c : cases) {
        const AnyFeedItemDecodable message =
            ZRJSONDecoder().decode<AnyFeedItemDecodable>(itemfixtures::varied(
                itemfixtures::load(u"content-message.json"_qs), u"border_color"_qs, c.text));
        EXPECT_EQ(MessageContentFeedItem(record(505), message).borderColor, c.color) << c.text;
    }

    const QuestionFeedItem question(record(1), element("question.json"));
    // The record was made with id 1, so 123 can only come from the question's JSON.
    EXPECT_EQ(question.id(), 123); // the record's id is not read
    EXPECT_EQ(question.type, QuestionType::dropdown);
    EXPECT_EQ(question.choices, QStringList({u"Berlin"_qs, u"Lisbon"_qs}));
    EXPECT_EQ(question.helpText, u"Pick the nearest one"_qs);
}

TEST(ContentFeedItemTest, EachKindOfASeededPageBuildsTheModelItsKindNames) {
    struct Model {
        // Holds the exact class, because a cast would also accept a class derived from the
        // expected one.
        std::type_index type;
        QString payload; // what a mismatched element is refused for
    };
    using Kind = FeedItemTypeDecodable;
    // Content and image content share one model and one payload class; the other kinds have a pair
    // of their own.
    const std::map<Kind, Model> models = {
        {Kind::question, {typeid(QuestionFeedItem), u"QuestionFeedItemDecodable"_qs}},
        {Kind::onboarding, {typeid(OnboardingFeedItem), u"OnboardingFeedItemDecodable"_qs}},
        {Kind::welcomeVideo, {typeid(WelcomeVideoFeedItem), u"WelcomeVideoFeedItemDecodable"_qs}},
        {Kind::content, {typeid(ContentFeedItem), u"ContentFeedItemDecodable"_qs}},
        {Kind::videoContent, {typeid(VideoContentFeedItem), u"VideoContentFeedItemDecodable"_qs}},
        {Kind::imageContent, {typeid(ContentFeedItem), u"ContentFeedItemDecodable"_qs}},
        {Kind::messageContent,
         {typeid(MessageContentFeedItem), u"MessageContentFeedItemDecodable"_qs}},
        {Kind::cta, {typeid(CallToActionFeedItem), u"CallToActionFeedItemDecodable"_qs}},
        {Kind::carousel, {typeid(CarouselFeedItem), u"CarouselFeedItemDecodable"_qs}},
    };
    // Each item pairs the decoded element with its JSON, which goes into the record below just as
    // a stored item would hold it.
    const auto page =
        ZRJSONDecoder()
            .decode<FeedDecodable>(itemfixtures::seededPage(u"home-101-page1.json"_qs))
            .items;
    const AnyFeedItemDecodable question = element("question.json");
    const AnyFeedItemDecodable cta = element("cta.json");
    std::set<Kind> seen;
    for (const auto& [item, json] : page) {
        const std::string kind = rawValue(item.type).toStdString();
        // Throws for a kind that the table lacks, so a new kind on the page cannot pass unnoticed.
        const Model& expected = models.at(item.type);
        const FeedItemObject object(item.item->id(), json);
        const std::shared_ptr<FeedItem> model = makeFeedItem(object, item);
        // typeid gives the class of the object that was built, not FeedItem, because it is applied
        // to a reference to a polymorphic type.
        const FeedItem& built = *model;
        EXPECT_EQ(std::type_index(typeid(built)), expected.type) << kind;
        EXPECT_EQ(built.id(), item.item->id()) << kind;
        seen.insert(item.type);

        // The question element is wrong for each kind but its own, where the call to action takes
        // its place.
        const AnyFeedItemDecodable& mismatched = item.type == Kind::question ? cta : question;
        try {
            // Calls the builder of the item's kind directly. makeFeedItem takes only the element,
            // so it has no way to pair one kind with the payload of another.
            feedItemType(item.type)(object, mismatched);
            // Records the failure without leaving the loop, so the remaining kinds are still
            // checked.
            ADD_FAILURE() << kind << " built from " << mismatched.item->typeName().toStdString();
        } catch (const ModelError& error) {
            EXPECT_EQ(error.expected(), expected.payload) << kind;
            EXPECT_EQ(error.received(), mismatched.item->typeName()) << kind;
        }
    }
    // The kinds seen are all keys of the table, since at() would have thrown otherwise. Equal
    // sizes therefore mean that the page held all nine kinds at least once.
    EXPECT_EQ(seen.size(), models.size());

    const VideoContentFeedItem video(record(504), element("content-video.json"));
    EXPECT_EQ(video.videoUrl, QUrl(u"https://video.example.com/504.mp4"_qs));
    EXPECT_EQ(video.duration, u"01:30"_qs);
    EXPECT_EQ(video.embededHtml, u"<iframe></iframe>"_qs);
    // Comes from the nested video object, as do the address, duration and embed code above.
    EXPECT_EQ(video.videoSourceType, u"native"_qs);
    EXPECT_FALSE(video.sourceType); // the content's own source type stays apart
    EXPECT_TRUE(video.liked());     // and the record's flags still apply

    const OnboardingFeedItem onboarding(record(1), element("onboarding.json"));
    // As with the question, the id is the element's own, negative here, and not the 1 of the
    // record.
    EXPECT_EQ(onboarding.id(), -2);
    ASSERT_EQ(onboarding.questions.size(), 2u);
    EXPECT_EQ(onboarding.questions[1].type, QuestionType::datepicker);
    EXPECT_EQ(onboarding.questions[1].helpText, u"As on your contract"_qs);
}
