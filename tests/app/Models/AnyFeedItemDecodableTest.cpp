/*
 * Decodes feed item envelopes from JSON fixtures and checks which payload class each type gives,
 * which defects a payload tolerates and how whole pages are read. Most checks start from a sound
 * fixture, change one value through itemfixtures::varied() and decode the result, so a failure can
 * be traced to that one change. decode() lets a DecodingError through, while decodes() turns it
 * into false for the table of variations. The page tests build their JSON from the same fixtures
 * and show that one broken element fails the whole page.
 */
#include "Models/AnyFeedItemDecodable.h"
#include "Models/ActivitiesDecodable.h"
#include "Models/CarouselFeedItemDecodable.h"
#include "Models/OnboardingFeedItemDecodable.h"
#include "Models/SubmissionsDecodable.h"
#include "Models/WelcomeVideoFeedItemDecodable.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

AnyFeedItemDecodable decode(const QJsonObject& envelope) {
    return ZRJSONDecoder().decode<AnyFeedItemDecodable>(envelope);
}

// Only a DecodingError counts as "does not decode"; another exception passes through and fails the
// test.
bool decodes(const QJsonObject& envelope) {
    try {
        decode(envelope);
        return true;
    } catch (const coding::DecodingError&) {
        return false;
    }
}

} // namespace

// The payload class does not follow from the type one to one: content and imageContent share
// ContentFeedItemDecodable. Onboarding and welcome video items have the fixed ids -2 and -3,
// whatever the JSON says, as the variations in the next test show.
TEST(AnyFeedItemDecodableTest, EachKindSelectsItsPayload) {
    struct Case {
        const char* fixture;
        FeedItemTypeDecodable type;
        QString payloadType;
        qint64 id;
    };
    const std::vector<Case> cases = {
        {"content.json", FeedItemTypeDecodable::content, u"ContentFeedItemDecodable"_qs, 501},
        {"content-required-only.json", FeedItemTypeDecodable::imageContent,
         u"ContentFeedItemDecodable"_qs, 502},
        {"content-video.json", FeedItemTypeDecodable::videoContent,
         u"VideoContentFeedItemDecodable"_qs, 504},
        {"content-message.json", FeedItemTypeDecodable::messageContent,
         u"MessageContentFeedItemDecodable"_qs, 505},
        {"question.json", FeedItemTypeDecodable::question, u"QuestionFeedItemDecodable"_qs, 123},
        {"onboarding.json", FeedItemTypeDecodable::onboarding, u"OnboardingFeedItemDecodable"_qs,
         -2},
        {"welcome-video.json", FeedItemTypeDecodable::welcomeVideo,
         u"WelcomeVideoFeedItemDecodable"_qs, -3},
        {"cta.json", FeedItemTypeDecodable::cta, u"CallToActionFeedItemDecodable"_qs, 801},
        {"carousel.json", FeedItemTypeDecodable::carousel, u"CarouselFeedItemDecodable"_qs, 7},
    };
    for (const Case& c : cases) {
        const AnyFeedItemDecodable element = decode(itemfixtures::load(c.fixture));
        EXPECT_EQ(element.type, c.type) << c.fixture;
        // Stops the test on a missing payload, since the next lines dereference it.
        ASSERT_TRUE(element.item) << c.fixture;
        EXPECT_EQ(element.item->typeName(), c.payloadType) << c.fixture;
        EXPECT_EQ(element.item->id(), c.id) << c.fixture;
    }

    try {
        // With an empty path, varied() replaces the envelope's type rather than an attribute.
        // "CTA" is rejected although "cta" is a known type, because raw values are compared with
        // their case.
        decode(itemfixtures::varied(itemfixtures::load(u"cta.json"_qs), {}, R"("CTA")"));
        FAIL();
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.debugDescription(),
                  u"Cannot initialize FeedItemTypeDecodable from invalid String value CTA"_qs);
    }
}

TEST(AnyFeedItemDecodableTest, QuestionsOnboardingWelcomeVideoAndCarousel) {
    struct Case {
        const char* fixture;
        const char* path;
        // The new value as JSON text. nullptr removes the key, whereas "null" keeps it with a JSON
        // null, and a decoder may treat the two differently.
        const char* json;
        bool decodes;
        // Left empty for variations that must fail, since they have no item to take an id from.
        std::optional<qint64> id = std::nullopt;
    };
    // A question id is read only from a text holding a whole number: "-7" gives -7, while the
    // number 123 and "12a" both give -4. Lists are strict: one question without its text, or one
    // card of an unknown type, fails the whole item. Dates are accepted with a UTC offset but not
    // with fractions of a second.
    const std::vector<Case> cases = {
        // A question's id never fails it; an unreadable one is -4.
        {"question.json", "id", R"("-7")", true, -7},
        {"question.json", "id", "123", true, -4},
        {"question.json", "id", R"("12a")", true, -4},
        {"question.json", "id", "null", true, -4},
        {"question.json", "id", nullptr, true, -4},
        {"question.json", "choices", nullptr, true, 123},
        {"question.json", "choices", "[1]", false},
        {"question.json", "required", R"("true")", false},
        {"question.json", "help_text", nullptr, false},
        {"question.json", "question_type", R"("datepicker")", false},
        {"question.json", "question_type", R"("Dropdown")", false},
        {"question.json", "question_type", R"("date_picker")", true, 123},
        {"onboarding.json", "id", "99", true, -2},
        {"onboarding.json", "questions", nullptr, false},
        {"onboarding.json", "questions",
         R"([{"id":"1","question_type":"text_answer","question_text":"A","required":true,
              "verified":false,"help_text":""},
             {"id":"2","question_type":"text_answer","required":true,"verified":false,
              "help_text":""}])",
         false},
        {"welcome-video.json", "id", "5", true, -3},
        {"welcome-video.json", "buttons", nullptr, false},
        {"welcome-video.json", "buttons", "[]", true, -3},
        {"welcome-video.json", "background_image_url", "null", true, -3},
        {"welcome-video.json", "background_image_url", R"("")", false},
        {"welcome-video.json", "title", "3", false},
        {"welcome-video.json", "internal_content", nullptr, false},
        {"carousel.json", "id", R"("7")", false},
        {"carousel.json", "published_at", nullptr, false},
        {"carousel.json", "published_at", R"("2019-03-01T10:00:00.000Z")", false},
        {"carousel.json", "published_at", R"("2019-03-01T11:00:00+01:00")", true, 7},
        {"carousel.json", "cards", "[]", true, 7},
        {"carousel.json", "cards", "{}", false},
        {"carousel.json", "cards",
         R"([{"type":"cta","attributes":{"id":1,"subject_id":"4","subtype":"channel_follow",
              "title":"A","buttons":[]}},
             {"type":"poll","attributes":{}}])",
         false},
    };
    for (const Case& c : cases) {
        const QJsonObject envelope =
            itemfixtures::varied(itemfixtures::load(c.fixture), QString::fromUtf8(c.path), c.json);
        const std::string what =
            std::string(c.fixture) + " " + c.path + "=" + (c.json ? c.json : "(none)");
        // An unexpected failure has to end the test here, because the decode() below would throw
        // the same error uncaught.
        ASSERT_EQ(decodes(envelope), c.decodes) << what;
        if (c.id) {
            EXPECT_EQ(decode(envelope).item->id(), *c.id) << what;
        }
    }

    // The cast gives null for another payload class. The type test above ties this fixture to its
    // class, and the same holds for the carousel below.
    const auto onboarding = std::dynamic_pointer_cast<const OnboardingFeedItemDecodable>(
        decode(itemfixtures::load(u"onboarding.json"_qs)).item);
    ASSERT_EQ(onboarding->questions.size(), 2u);
    EXPECT_EQ(onboarding->questions[0].id(), 11);
    // Nested questions follow the same id rule as a question item, so an unreadable id gives -4
    // here too and does not fail the onboarding item.
    EXPECT_EQ(onboarding->questions[1].id(), -4);
    EXPECT_EQ(onboarding->questions[1].type, QuestionType::datepicker);
    EXPECT_EQ(onboarding->questions[1].helpText, u"As on your contract"_qs);

    const auto carousel = std::dynamic_pointer_cast<const CarouselFeedItemDecodable>(
        decode(itemfixtures::load(u"carousel.json"_qs)).item);
    ASSERT_EQ(carousel->cards.size(), 2u);
    EXPECT_EQ(carousel->cards[1].item->id(), 804);
    // QDateTime compares instants, so the variation "11:00:00+01:00" above names this same moment,
    // 10:00 UTC.
    EXPECT_EQ(carousel->publishedAt, QDateTime(QDate(2019, 3, 1), QTime(10, 0), Qt::UTC));
}

// Each element of a page keeps the JSON it was decoded from beside the decoded item. Posts are
// read from "contents" and summaries from "submissions"; other keys such as "meta" are ignored,
// and an empty array is a valid, empty page.
TEST(AnyFeedItemDecodableTest, PostsAndSummaryPagesKeepEachElementsJson) {
    const QJsonObject content = itemfixtures::load(u"content.json"_qs);
    const QJsonObject cta = itemfixtures::load(u"cta.json"_qs);
    const QJsonObject posts{{u"contents"_qs, QJsonArray{content, cta}}, {u"meta"_qs, 1}};
    const ActivitiesDecodable page = ZRJSONDecoder().decode<ActivitiesDecodable>(posts);
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[0].decodable.item->id(), 501);
    EXPECT_EQ(page.items[1].decodable.type, FeedItemTypeDecodable::cta);
    // The kept text is parsed before comparing, so key order and white space do not matter.
    EXPECT_EQ(QJsonDocument::fromJson(page.items[0].json).object(), content);
    EXPECT_EQ(QJsonDocument::fromJson(page.items[1].json).object(), cta);

    const QJsonObject summary{{u"submissions"_qs, QJsonArray{cta}}};
    EXPECT_EQ(ZRJSONDecoder().decode<SubmissionsDecodable>(summary).items.size(), 1u);
    EXPECT_TRUE(ZRJSONDecoder()
                    .decode<ActivitiesDecodable>(QJsonObject{{u"contents"_qs, QJsonArray{}}})
                    .items.empty());

    // Each page needs its own key, an array, and every element sound.
    const std::vector<std::function<void()>> failing = {
        [&] { ZRJSONDecoder().decode<SubmissionsDecodable>(posts); },
        [&] { ZRJSONDecoder().decode<ActivitiesDecodable>(summary); },
        [&] {
            ZRJSONDecoder().decode<ActivitiesDecodable>(QJsonObject{{u"contents"_qs, 1}});
        },
        [&] {
            // Removes the id from the second element only; the sound call to action before it does
            // not save the page.
            const QJsonObject broken = itemfixtures::varied(content, u"id"_qs, nullptr);
            ZRJSONDecoder().decode<ActivitiesDecodable>(
                QJsonObject{{u"contents"_qs, QJsonArray{cta, broken}}});
        },
    };
    for (size_t i = 0; i < failing.size(); ++i)
        EXPECT_THROW(failing[i](), coding::DecodingError) << "case " << i;
}
