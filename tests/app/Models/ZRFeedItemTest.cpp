// The card item factory and the kinds it builds: which class and kind each element type makes,
// which elements are left out, the page lists, the card tables, and items rebuilt from stored
// records with the member's flags.
#include "Lib/Storage.h"
#include "Models/FeedItemObject.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Models/ZRFeedMessageItem.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "platform/objectdb/Database.h"
#include "tests/app/ItemFixtures.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using itemfixtures::value;

namespace {

// Turns JSON envelopes into items through the ZRFeedItem factory and checks the class, fields and
// equality of what comes back. A null pointer means the element was left out, so the tables pair
// each envelope with what it should build, if anything. The factory hands out base pointers, so a
// test that reads a kind's own fields casts down first. The last test takes a longer path: it
// writes records to storage, changes their flags there and builds items from the records read
// back.
std::shared_ptr<ZRFeedItem> itemOf(const char* envelope) {
    return ZRFeedItem::item(value(envelope).toObject());
}

// The date a model holds when its own is missing or has no time part, as the tests below expect.
// It is built in UTC so that comparisons do not depend on the machine's time zone.
QDateTime epoch() {
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

/// The ids of the items of a response, in order.
std::vector<qint64> responseIds(const char* response) {
    std::vector<qint64> ids;
    // Each pointer is dereferenced at once, so this relies on items() leaving out what builds
    // nothing instead of returning null entries for it.
    for (const auto& item : ZRFeedItem::items(value(response).toObject()))
        ids.push_back(item->Id);
    return ids;
}

} // namespace

// Ids follow three rules here. A whole number or its text is taken as it is, so 42 and "42" both
// give 42. A missing, empty or unreadable id such as "4x2" gives -1, and the item is still built.
// Onboarding and the welcome video ignore the id sent and hold -2 and -3.
TEST(ZRFeedItemTest, EachTypeBuildsItsClassKindAndId) {
    struct Case {
        const char* envelope;
        std::optional<ZRFeedItemType> type; // nothing: no item
        // Compared only when an item is expected; the 0 in the rows without a type is a filler
        // that is never read.
        qint64 id;
    };
    using K = ZRFeedItemType;
    const std::vector<Case> cases = {
        {R"({"type":"content","attributes":{}})", K::content, -1},
        {R"({"type":"content","attributes":{"id":42}})", K::content, 42},
        {R"({"type":"content","attributes":{"id":"42"}})", K::content, 42},
        {R"({"type":"content","attributes":{"id":"4x2"}})", K::content, -1},
        {R"({"type":"content","attributes":{"id":""}})", K::content, -1},
        {R"({"type":"content_image","attributes":{"id":5}})", K::content_image, 5},
        {R"({"type":"question","attributes":{"id":6}})", K::question, 6},
        {R"({"type":"onboarding","attributes":{"id":7}})", K::onboarding, -2},
        {R"({"type":"welcome_video","attributes":{"id":8}})", K::welcome_video, -3},
        {R"({"type":"content_video","attributes":{"id":9}})", K::content_video, 9},
        {R"({"type":"content_message","attributes":{"id":10,"border_color":"#ff0000"}})",
         K::content_message, 10},
        {R"({"type":"cta","attributes":{"id":11,"subject_id":"4","subtype":"x","buttons":[]}})",
         K::cta, 11},
        {R"({"type":"carousel","attributes":{"id":12,"cards":[]}})", K::carousel, 12},
        // Left out: no usable type or attributes, or a kind's required member missing.
        {R"({"type":"empty_state","attributes":{}})", std::nullopt, 0},
        {R"({"type":"Content","attributes":{}})", std::nullopt, 0},
        {R"({"type":"content"})", std::nullopt, 0},
        {R"({"type":"content","attributes":[]})", std::nullopt, 0},
        {R"({"type":"content_message","attributes":{}})", std::nullopt, 0},
        {R"({"type":"content_message","attributes":{"border_color":255}})", std::nullopt, 0},
        {R"({"type":"cta","attributes":{"subtype":"channel_follow","buttons":[]}})", std::nullopt,
         0},
        {R"({"type":"cta","attributes":{"subject_id":9,"subtype":"channel_follow","buttons":[]}})",
         std::nullopt, 0},
        {R"({"type":"cta","attributes":{"subject_id":"9","buttons":[]}})", std::nullopt, 0},
        {R"({"type":"cta","attributes":{"subject_id":"9","subtype":"channel_follow"}})",
         std::nullopt, 0},
        {R"({"type":"carousel","attributes":{}})", std::nullopt, 0},
        {R"({"type":"carousel","attributes":{"cards":[{"type":"content","attributes":{}}]}})",
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<ZRFeedItem> item = itemOf(c.envelope);
        // Compares presence on both sides, not values. It has to be an ASSERT: once it passes, a
        // non-null item implies that c.type holds a value, which the dereferences below depend on.
        ASSERT_EQ(item != nullptr, c.type.has_value()) << c.envelope;
        // A null item that got past the assertion is a row that expects none, so there is nothing
        // more to compare.
        if (!item)
            continue;
        EXPECT_EQ(item->type, *c.type) << c.envelope;
        EXPECT_EQ(item->Id, c.id) << c.envelope;
        // typeid of a named reference: of `*item` it would also evaluate the smart pointer.
        const auto& held = *item;
        // The lambda lets a switch yield one bool. typeid matches the exact class, so an item of a
        // class derived from the expected one would fail here, where a dynamic cast would let it
        // pass.
        const bool rightClass = [&] {
            switch (*c.type) {
            // Both kinds share one class, so only the type field checked above tells a content
            // image from other content.
            case K::content:
            case K::content_image:
                return typeid(held) == typeid(ZRFeedContentItem);
            case K::question:
                return typeid(held) == typeid(ZRFeedQuestionItem);
            case K::onboarding:
                return typeid(held) == typeid(ZRFeedOnboardingItem);
            // The two video kinds share a class as well; isNativeVideo() and cardClass() still
            // treat them differently, as later tests show.
            case K::welcome_video:
            case K::content_video:
                return typeid(held) == typeid(ZRFeedVideoItem);
            case K::content_message:
                return typeid(held) == typeid(ZRFeedMessageItem);
            case K::cta:
                return typeid(held) == typeid(ZRFeedCallToActionItem);
            case K::carousel:
                return typeid(held) == typeid(ZRFeedCarouselItem);
            // No row expects this kind, since the factory leaves out an "empty_state" element. The
            // case keeps the switch complete without a default, so a compiler can warn when a new
            // kind is added.
            case K::empty_state:
                return false;
            }
            // Reached only if the value matches no enumerator; without it the lambda could run off
            // its end.
            return false;
        }();
        EXPECT_TRUE(rightClass) << c.envelope;
    }
    // An item built directly keeps the empty-state kind.
    EXPECT_EQ(ZRFeedVideoItem(QJsonObject()).type, K::empty_state);
}

// Three list keys are known: "feed", "contents" and "submissions". When "feed" and "contents" are
// both present, "feed" wins, so the first row gives 1 and not 2. A response with none of the keys
// gives an empty list. In the last row the text, the number and the message without a border
// colour are skipped, and the remaining ids 1 and 5 keep their order.
TEST(ZRFeedItemTest, PagesAreReadFromTheirListKeyAndSkipWhatBuildsNothing) {
    struct Case {
        const char* response;
        std::vector<qint64> ids;
    };
    const std::vector<Case> cases = {
        {R"({"feed":[{"type":"content","attributes":{"id":1}}],
             "contents":[{"type":"content","attributes":{"id":2}}]})",
         {1}},
        {R"({"contents":[{"type":"content","attributes":{"id":2}}]})", {2}},
        {R"({"submissions":[{"type":"content","attributes":{"id":3}}]})", {3}},
        {R"({"other":[{"type":"content","attributes":{"id":3}}]})", {}},
        // A present "feed" that is no list gives nothing, without trying "contents".
        {R"({"feed":null,"contents":[{"type":"content","attributes":{"id":2}}]})", {}},
        {R"({"feed":[{"type":"content","attributes":{"id":1}}, "x", 4,
                     {"type":"content_message","attributes":{"id":9}},
                     {"type":"question","attributes":{"id":5}}]})",
         {1, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(responseIds(c.response), c.ids) << c.response;
}

// Orientation is matched by exact case, so "Portrait" gets the landscape card just as a missing
// orientation does. For a content video the presence of embed_html decides, not its text: an empty
// string already selects VideoContentCard, while the view model stays the same for both video
// cards.
TEST(ZRFeedItemTest, CardAndViewModelClassesByKind) {
    struct Case {
        const char* envelope;
        const char* card;
        const char* viewModel; // null: none
    };
    const std::vector<Case> cases = {
        {R"({"type":"content","attributes":{"orientation":"portrait"}})", "PortraitContentCard",
         "PortraitContentCardViewModel"},
        {R"({"type":"content","attributes":{"orientation":"Portrait"}})", "LandscapeContentCard",
         "LandscapeContentCardViewModel"},
        {R"({"type":"content","attributes":{}})", "LandscapeContentCard",
         "LandscapeContentCardViewModel"},
        {R"({"type":"content_image","attributes":{}})", "ImageContentCard",
         "ImageContentCardViewModel"},
        {R"({"type":"content_video","attributes":{}})", "NativeVideoContentCard",
         "VideoContentCardViewModel"},
        {R"({"type":"content_video","attributes":{"video":{"embed_html":""}}})", "VideoContentCard",
         "VideoContentCardViewModel"},
        {R"({"type":"welcome_video","attributes":{}})", "ZRFeedVideoCard", nullptr},
        {R"({"type":"content_message","attributes":{"border_color":"#fff"}})", "MessageContentCard",
         "MessageContentCardViewModel"},
        {R"({"type":"question","attributes":{}})", "ZRFeedQuestionCard", nullptr},
        {R"({"type":"onboarding","attributes":{}})", "ZRFeedOnboardingCard", nullptr},
        {R"({"type":"carousel","attributes":{"cards":[]}})", "CarouselPromotedFeedCard", nullptr},
        {R"({"type":"cta","attributes":{"subject_id":"1","subtype":"","buttons":[]}})",
         "CallToActionCard", nullptr},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<ZRFeedItem> item = itemOf(c.envelope);
        // Stops the test on a null item, because the expectations below dereference it.
        ASSERT_TRUE(item) << c.envelope;
        EXPECT_EQ(item->cardClass(), QString::fromLatin1(c.card)) << c.envelope;
        // The null in the table is turned into an empty optional, so "no view model" is compared
        // as a missing value and not as an empty name.
        EXPECT_EQ(item->contentViewModelClass(),
                  c.viewModel ? std::optional(QString::fromLatin1(c.viewModel)) : std::nullopt)
            << c.envelope;
    }
    // Built directly because the factory gives no item for this kind. The braces matter: with
    // parentheses the line would declare a function instead of an object.
    const ZRFeedItem empty{QJsonObject()};
    EXPECT_EQ(empty.cardClass(), u"ZRFeedEmptyCard"_qs);
    EXPECT_FALSE(empty.contentViewModelClass());
}

TEST(ZRFeedItemTest, MessageVideoAndQuestionFields) {
    // Calls the message class itself with bare attributes, so no envelope or type is involved. The
    // result is dereferenced unchecked, which holds because border_color is always a string here;
    // a missing or numeric colour builds no item.
    const auto border = [](const char* color) {
        const QJsonObject json{{u"border_color"_qs, QString::fromLatin1(color)}};
        return ZRFeedMessageItem::fromJSON(json)->borderColor;
    };
    // The leading # is optional, so both spellings give the same packed colour.
    EXPECT_EQ(border("#4a90e2"), ui::Color::fromPacked(0x4a90e2));
    EXPECT_EQ(border("4a90e2"), ui::Color::fromPacked(0x4a90e2));
    // A colour that is text but not hexadecimal falls back to black, and the message is still
    // built.
    EXPECT_EQ(border("#red"), ui::Color::black());

    auto video = std::dynamic_pointer_cast<ZRFeedVideoItem>(itemOf(
        R"({"type":"content_video","attributes":{"title":"T","video":{"url":"https://v.example/1.mp4",
            "duration":"1:05","embed_html":"<iframe></iframe>","source_type":"youtube"}}})"));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->title, u"T"_qs);
    EXPECT_EQ(video->videoUrl, QUrl(u"https://v.example/1.mp4"_qs));
    EXPECT_EQ(video->duration, u"1:05"_qs);
    EXPECT_EQ(video->embedHtml, u"<iframe></iframe>"_qs);
    EXPECT_EQ(video->videoSourceType, u"youtube"_qs);
    // The same kind without embed code counts as native, as the next item shows, so the embed HTML
    // is what makes the difference here.
    EXPECT_FALSE(video->isNativeVideo());
    // "video" is a text here and not an object, so each field inside it reads as missing: the
    // duration becomes an empty string, and the URL and the embed HTML hold no value.
    video = std::dynamic_pointer_cast<ZRFeedVideoItem>(
        itemOf(R"({"type":"content_video","attributes":{"video":"none"}})"));
    EXPECT_EQ(video->duration, QString());
    EXPECT_FALSE(video->embedHtml);
    EXPECT_FALSE(video->videoUrl);
    EXPECT_TRUE(video->isNativeVideo());
    // A welcome video without embed code is still not native: the answer depends on the kind as
    // well as on the embed HTML.
    EXPECT_FALSE(std::dynamic_pointer_cast<ZRFeedVideoItem>(
                     itemOf(R"({"type":"welcome_video","attributes":{}})"))
                     ->isNativeVideo());

    const auto question = std::dynamic_pointer_cast<ZRFeedQuestionItem>(
        ZRFeedItem::item(itemfixtures::load(u"question.json"_qs)));
    ASSERT_TRUE(question);
    // The expected text and type are read from the same fixture file, so its wording can change
    // without touching this test.
    const QJsonObject attributes =
        itemfixtures::load(u"question.json"_qs).value(u"attributes"_qs).toObject();
    EXPECT_EQ(question->question->questionText, attributes.value(u"question_text"_qs).toString());
    // The parsed type is turned back into its word, which checks the mapping in both directions
    // for the fixture's type.
    EXPECT_EQ(rawValue(question->question->type), attributes.value(u"question_type"_qs).toString());

    const ZRQuestionModel typed(value(R"({"question_text":"Q","question_type":"dropdown",
        "required":1,"verified":"true","choices":["a","b"],"help_text":"h","id":"77",
        "updated_at":"2019-03-01T10:00:00+02:00"})")
                                    .toObject());
    EXPECT_EQ(typed.type, ZRQuestionType::dropdown);
    // The number 1 counts as a set flag, while the text "true" for verified does not.
    EXPECT_TRUE(typed.required);
    EXPECT_FALSE(typed.verified);
    EXPECT_EQ(typed.choices, (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(typed.ID, u"77"_qs);
    // The offset is converted away: 10:00 at +02:00 is 08:00 in UTC.
    EXPECT_EQ(typed.updatedAt, QDateTime(QDate(2019, 3, 1), QTime(8, 0), Qt::UTC));
    const ZRQuestionModel loose(
        value(R"({"question_type":"Dropdown","id":77,"choices":["a",1]})").toObject());
    // Type words are matched by exact case, so "Dropdown" becomes undefined and the question is
    // still read.
    EXPECT_EQ(loose.type, ZRQuestionType::undefined);
    EXPECT_EQ(loose.ID, u"77"_qs) << "a numeric id keeps naming its question";
    // One choice that is no string empties the whole list; "a" is not kept on its own.
    EXPECT_TRUE(loose.choices.isEmpty());
    EXPECT_EQ(loose.publishedAt, epoch());
    // Each value is pasted in as raw JSON, giving for example {"id":17.5}. A fraction, a boolean,
    // null and a list all end as the text "-1", whereas the whole number 77 above became "77".
    for (const char* id : {"17.5", "true", "null", "[]"})
        EXPECT_EQ(
            ZRQuestionModel(value((R"({"id":)" + std::string(id) + "}").c_str()).toObject()).ID,
            u"-1"_qs)
            << id;
}

// The expected values in the first part are literals that mirror cta.json and carousel.json, so a
// change to either fixture has to be made here too.
TEST(ZRFeedItemTest, CallToActionFieldsAndCarouselCards) {
    const auto cta = std::dynamic_pointer_cast<ZRFeedCallToActionItem>(
        ZRFeedItem::item(itemfixtures::load(u"cta.json"_qs)));
    ASSERT_TRUE(cta);
    EXPECT_EQ(cta->Id, 801);
    EXPECT_EQ(cta->subjectId, u"9"_qs);
    EXPECT_EQ(cta->subType, ZRFeedCallToActionItem::Subtype::channel_follow);
    EXPECT_EQ(cta->endpoint, u"content_channels/9/follow"_qs);
    EXPECT_EQ(cta->method, u"PUT"_qs);
    EXPECT_EQ(cta->imageUrl, QUrl(u"https://cdn.example.com/channel9.jpg"_qs));
    EXPECT_EQ(cta->title, u"Follow Sales"_qs);
    EXPECT_EQ(cta->descriptionText, u"News from the sales team"_qs);
    EXPECT_EQ(cta->publishedAt, QDateTime(QDate(2019, 3, 7), QTime(13, 5), Qt::UTC));
    // Asserted before the index below, since reading an element of an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(cta->buttons.size(), 1u);
    EXPECT_EQ(cta->buttons[0].buttonText, u"Follow"_qs);
    EXPECT_EQ(cta->followersCount, 40);

    const auto loose = std::dynamic_pointer_cast<ZRFeedCallToActionItem>(
        itemOf(R"({"type":"cta","attributes":{"subject_id":"9","subtype":"channel_unfollow",
            "buttons":[],"background_image_url":"","followers_count":"40"}})"));
    ASSERT_TRUE(loose);
    // An unknown subtype word still builds the item, with the undefined subtype. Only a missing
    // subtype makes the factory leave the element out, as the first test shows.
    EXPECT_EQ(loose->subType, ZRFeedCallToActionItem::Subtype::undefined);
    // An empty URL text is read as no image, not as an empty URL.
    EXPECT_FALSE(loose->imageUrl);
    EXPECT_EQ(loose->title, QString());
    EXPECT_EQ(loose->publishedAt, epoch());
    // The count must be a JSON number: the text "40" reads as 0, although an item's id may be sent
    // as text.
    EXPECT_EQ(loose->followersCount, 0);
    EXPECT_FALSE(loose->endpoint);

    const auto carousel = std::dynamic_pointer_cast<ZRFeedCarouselItem>(
        ZRFeedItem::item(itemfixtures::load(u"carousel.json"_qs)));
    ASSERT_TRUE(carousel);
    // Guards the index of the second card below.
    ASSERT_EQ(carousel->cards.size(), 2u);
    EXPECT_EQ(carousel->cards[1]->Id, 804);
    EXPECT_EQ(carousel->cards[1]->type, ZRFeedItemType::cta);
    EXPECT_EQ(carousel->publishedAt, QDateTime(QDate(2019, 3, 1), QTime(10, 0), Qt::UTC));
    // A card missing its subject is left out; the carousel keeps the other.
    const auto partial = std::dynamic_pointer_cast<ZRFeedCarouselItem>(
        itemOf(R"({"type":"carousel","attributes":{"published_at":"2019-03-01","cards":[
            {"type":"cta","attributes":{"id":1,"subtype":"channel_follow","buttons":[]}},
            {"type":"cta","attributes":{"id":2,"subject_id":"5","subtype":"channel_follow","buttons":[]}}]}})"));
    // A call to action that cannot be built costs the carousel only that card. A list holding a
    // card of kind content is treated more strictly: the first test expects no carousel at all
    // from it.
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->cards.size(), 1u);
    EXPECT_EQ(partial->cards[0]->Id, 2);
    // "2019-03-01" has no time part, so it is not accepted as a date and the epoch stands in for
    // it.
    EXPECT_EQ(partial->publishedAt, epoch());
}

// Zero and negative counts give an empty text, so a label has nothing to show. One follower takes
// the singular and two the plural.
TEST(ZRFeedItemTest, FollowersText) {
    const std::vector<std::pair<qint64, QString>> cases = {
        {-3, QString()}, {0, QString()}, {1, u"1 Follower"_qs}, {2, u"2 Followers"_qs}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(ZRFeedCallToActionItem::followersText(count), text) << count;
}

TEST(ZRFeedItemTest, EqualityRulesOfTheKinds) {
    // Base rule: the same id and kind.
    EXPECT_TRUE(itemOf(R"({"type":"cta","attributes":{"id":1,"subject_id":"1","subtype":"",
        "buttons":[]}})")
                    ->isEqual(*itemOf(R"({"type":"cta","attributes":{"id":1,"subject_id":"2",
        "subtype":"","buttons":[]}})")));
    // Both ids are 1, so the kinds alone make these items differ. In the pair above the subjects
    // "1" and "2" differ and the items are still equal.
    EXPECT_FALSE(itemOf(R"({"type":"carousel","attributes":{"id":1,"cards":[]}})")
                     ->isEqual(*itemOf(R"({"type":"cta","attributes":{"id":1,"subject_id":"1",
        "subtype":"","buttons":[]}})")));
    // Onboarding: pairwise equal questions, whatever the ids.
    const auto onboarding = itemOf(R"({"type":"onboarding","attributes":{"questions":[
        {"id":"1","updated_at":"2019-03-01T10:00:00Z","question_text":"a"}]}})");
    // The two questions share their id and update time but not their text, "a" and "b". They still
    // count as equal, so a changed text alone does not make the items differ.
    EXPECT_TRUE(onboarding->isEqual(*itemOf(R"({"type":"onboarding","attributes":{"id":5,
        "questions":[{"id":"1","updated_at":"2019-03-01T10:00:00Z","question_text":"b"}]}})")));
    // One question against none: lists of different length are not equal.
    EXPECT_FALSE(onboarding->isEqual(*itemOf(R"({"type":"onboarding","attributes":{}})")));
    // A missing question list gives an empty one, and the item is still built.
    EXPECT_TRUE(std::dynamic_pointer_cast<ZRFeedOnboardingItem>(
                    itemOf(R"({"type":"onboarding","attributes":{}})"))
                    ->questions.empty());
    // Question: the same id and an equal question.
    const auto question = itemOf(R"({"type":"question","attributes":{"id":"4"}})");
    EXPECT_TRUE(question->isEqual(*itemOf(R"({"type":"question","attributes":{"id":"4"}})")));
    EXPECT_TRUE(question->isEqual(*itemOf(R"({"type":"question","attributes":{"id":4}})")))
        << "the same id, sent as a number";
    EXPECT_FALSE(question->isEqual(*itemOf(R"({"type":"question","attributes":{"id":"5"}})")));
}

// Base for tests that need real stored records. Its helpers build a record from raw JSON bytes and
// read one back by id.
class ZRFeedItemStoredTest : public testsupport::ContainerTest {
protected:
    // Runs before each test body, so the migration is set up ahead of the first store call and of
    // the database opened in stored().
    void SetUp() override { Storage::shared().configureMigration(); }

    static FeedItemObject record(qint64 id, const QByteArray& json) {
        return FeedItemObject(id, json);
    }
    // Opens the database and looks the record up on each call, so a test sees the state after the
    // latest update. The lookup result is dereferenced unchecked: the id must already be stored.
    static FeedItemObject stored(qint64 id) {
        return FeedItemObject(*objectdb::Database::open()->object(u"FeedItemObject"_qs, id));
    }
};

// Stores five elements, sets flags on the first two through storage, then rebuilds each one. The
// flags live in the record and not in its JSON, so the rebuilt message must show the record's
// values over those the element was sent with.
TEST_F(ZRFeedItemStoredTest, StoredRecordsRebuildWithTheMembersFlags) {
    // All flags are false and the network is "mail", the opposite of what the update sets, so a
    // value taken from this JSON by mistake would show up below.
    const QByteArray content = R"({"type":"content_message","attributes":{"id":1,
        "border_color":"#000","liked":false,"viewed":false,"bookmarked":false,
        "reaction_counts":{"likes":3,"comments":9},"shared_to_social_networks":["mail"]}})";
    const QByteArray cta = R"({"type":"cta","attributes":{"id":2,"subject_id":"9",
        "subtype":"channel_follow","buttons":[]}})";
    // Records 3 to 5 each fail in another way: bytes that are no JSON, JSON that is a list and not
    // an object, and a message without its required border colour. Storing them must work all the
    // same, since they are read back below.
    Storage::shared().storeFeedItems(
        {record(1, content), record(2, cta), record(3, "{not json"), record(4, "[1]"),
         record(5, R"({"type":"content_message","attributes":{"id":5}})")},
        u"feed"_qs, std::nullopt, false);
    // Has to follow the store call, because it changes a record that must already exist. The three
    // flags are all true here, so this test would not notice if two of them were swapped.
    Storage::shared().updateFeedItem(1, true, true, true, u"twitter"_qs);
    Storage::shared().updateFeedItem(2, true, true, true, u"twitter"_qs);

    const auto message = std::dynamic_pointer_cast<ZRFeedMessageItem>(ZRFeedItem::item(stored(1)));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, ZRFeedItemType::content_message);
    EXPECT_TRUE(message->liked);
    EXPECT_TRUE(message->viewed);
    EXPECT_TRUE(message->isBookmarked);
    // The stored like count is the only count; the element's other counts are dropped.
    const std::map<QString, std::optional<qint64>> counts = {{u"likes"_qs, stored(1).likesCount()}};
    // The expected count comes from the record and not from the element's 3, so the check holds
    // whatever number the update left there. Comparing whole maps also proves that the 9 comments
    // are gone.
    EXPECT_EQ(message->reactionCounts, counts);
    // The record's list replaces the element's: "mail" is gone and not merged with "twitter".
    EXPECT_EQ(message->sharedToSocialNetworks, QStringList{u"twitter"_qs});

    // Other kinds come back as decoded; records that build nothing give nothing.
    const auto callToAction = ZRFeedItem::item(stored(2));
    ASSERT_TRUE(callToAction);
    EXPECT_EQ(callToAction->type, ZRFeedItemType::cta);
    EXPECT_FALSE(ZRFeedItem::item(stored(3)));
    EXPECT_FALSE(ZRFeedItem::item(stored(4)));
    EXPECT_FALSE(ZRFeedItem::item(stored(5)));
    // A record that builds no item stays in the store with its bytes unchanged; reading it neither
    // deletes nor repairs it.
    EXPECT_EQ(stored(3).json(), QByteArray("{not json"));
}
