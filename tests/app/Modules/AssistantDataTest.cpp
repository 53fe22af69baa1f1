// The assistant's formats, the sections built from them and the writes of its store.
#include "API/ZRJSONDecoder.h"
#include "Extensions/ColorPalette.h"
#include "Lib/AssistantStore.h"
#include "Lib/Storage.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/AssistantCollectionViewSection.h"
#include "Models/AssistantInitialSearchResponseCodable.h"
#include "Models/AssistantNotificationResponseCodable.h"
#include "Models/AssistantSearchResponseCodable.h"
#include "Modules/Assistant/AssistantNotificationTableElementFactory.h"
#include "Modules/Assistant/AssistantSectionObjectFactory.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace ferrolin;

namespace {

// Feeds JSON, written inline or taken from the test service's seeded files, through ZRJSONDecoder
// into response values. The factories turn some of these into section objects, and fromObject
// reads those objects back as the values that are checked. The store tests at the end skip the
// JSON: they build section objects by hand, write them through Storage and look at what the
// database then holds. That database is shared, so their fixture empties it after each test, and
// checks on observers wait for the changes to be delivered.
QJsonObject parse(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

/// A seeded answer of the test service, as it sends it.
QJsonObject seeded(const char* file) {
    const std::string text =
        testservice::ServiceUrl::seededFile(std::string("api/v3/assistant/") + file);
    // Empty text would parse to an empty object, and a case that expects a refusal would then get
    // it for the wrong reason. The check reports the file by name and lets the remaining cases
    // run.
    EXPECT_FALSE(text.empty()) << file;
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Only a DecodingError counts as a refusal; any other exception escapes to the test instead of
// passing for a false. The decoded value is dropped, since the cases ask only whether the whole
// reply reads.
template <class T> bool decodes(const QJsonObject& json) {
    try {
        ZRJSONDecoder().decode<T>(json);
        return true;
    } catch (const coding::DecodingError&) {
        return false;
    }
}

// The members of a valid message without the braces around them, so that a case can set them in an
// object and go on with `,"subject":...`. The added text therefore has to start with a comma.
const char* message = R"("author_type":"bot","name":"Vov","text":"Hi")";

// Each refusal starts from input that is otherwise good, or nearly so, and spoils one thing. One
// bad member deep inside fails the reply as a whole; it does not just drop the element that holds
// it.
TEST(AssistantFormatsTest, WhatReadsAndWhatFailsTheWholeReply) {
    struct Case {
        const char* name;
        std::function<bool()> reads;
        bool expected;
    };
    const auto search = [](const std::string& body) {
        return decodes<AssistantSearchResponseCodable>(parse(body.c_str()));
    };
    // A std::string is needed because two character pointers can't be joined with +. The cases
    // capture it by reference, which holds because they run in the loop below, before this
    // function returns.
    const std::string m = message;
    const std::vector<Case> cases = {
        {"seeded bootstrap",
         [] { return decodes<AssistantBootstrapResponseCodable>(seeded("bootstrap.json")); }, true},
        {"bootstrap without quick access",
         [] {
             QJsonObject json = seeded("bootstrap.json");
             json.remove(u"quick_access"_qs);
             return decodes<AssistantBootstrapResponseCodable>(json);
         },
         false},
        {"quick access icon that is no URL",
         [] {
             QJsonObject json = seeded("bootstrap.json");
             QJsonObject quick = json[u"quick_access"_qs].toObject();
             quick[u"icon_url"_qs] = u""_qs;
             // toObject gave a copy, so the changed quick access has to be put back; without this
             // line the case would decode the untouched answer.
             json[u"quick_access"_qs] = quick;
             return decodes<AssistantBootstrapResponseCodable>(json);
         },
         false},
        {"seeded notifications",
         [] {
             return decodes<AssistantNotificationResponseCodable>(seeded("notifications-1.json"));
         },
         true},
        {"notification id as a number",
         [] {
             // The id has to be a string on the wire. Leaving it out altogether is allowed, as the
             // second notification of the card test shows.
             return decodes<AssistantNotificationResponseCodable>(
                 parse(R"({"assistant":[{"id":42,"author_type":"a","name":"n","text":"t"}]})"));
         },
         false},
        {"notification id 4x",
         [] {
             // A string alone is not enough either: "42" reads in the card test, while "4x" fails
             // here.
             return decodes<AssistantNotificationResponseCodable>(
                 parse(R"({"assistant":[{"id":"4x","author_type":"a","name":"n","text":"t"}]})"));
         },
         false},
        {"page without total_records",
         [] {
             // A page that is present must be complete, so the missing total_records fails the
             // reply. The next case shows that meta may leave the page out entirely.
             return decodes<AssistantNotificationResponseCodable>(
                 parse(R"({"assistant":[],"meta":{"page":{"size":1,"number":1,"total":1}}})"));
         },
         false},
        {"empty meta",
         [] {
             return decodes<AssistantNotificationResponseCodable>(
                 parse(R"({"assistant":[],"meta":{}})"));
         },
         true},
        {"seeded search",
         [] { return decodes<AssistantSearchResponseCodable>(seeded("search.json")); }, true},
        {"empty search", [&] { return search(R"({"search":[]})"); }, true},
        {"search keyed assistant", [&] { return search(R"({"assistant":[]})"); }, false},
        {"message without text",
         [&] { return search(R"({"search":[{"author_type":"bot","name":"Vov"}]})"); }, false},
        {"subject of unknown kind",
         [&] { return search(R"({"search":[{)" + m + R"(,"subject":{"type":"Carousel"}}]})"); },
         false},
        {"item without deeplink",
         [&] {
             // The error passes from the item up through its subject and message to the reply.
             // Stored results are treated more gently: there a record without a link is left out
             // and its row stays.
             return search(
                 R"({"search":[{)" + m +
                 R"(,"subject":{"type":"carousel","items":[{"id":"1","type":"content"}]}}]})");
         },
         false},
        {"item id as a number",
         [&] {
             // The deeplink is present here, so the numeric id is the one difference from an item
             // that reads.
             return search(
                 R"({"search":[{)" + m +
                 R"(,"subject":{"type":"carousel","items":[{"id":7,"type":"content","deeplink_url":"zr://x"}]}}]})");
         },
         false},
        {"button of unknown type",
         [&] {
             // A button with nothing but the type "label" does decode in the bubbles test, so it
             // is the unknown type that fails here, not the lack of other members.
             return search(
                 R"({"search":[{)" + m +
                 R"(,"subject":{"type":"button_list","buttons":[{"type":"Deeplink"}]}}]})");
         },
         false},
        {"initial search",
         [] {
             // The two search replies are not interchangeable: {"search":[]} reads as a search
             // reply and fails as an initial one.
             return decodes<AssistantInitialSearchResponseCodable>(seeded("initial-search.json"));
         },
         true},
        {"initial search keyed search",
         [] { return decodes<AssistantInitialSearchResponseCodable>(parse(R"({"search":[]})")); },
         false},
    };
    // EXPECT rather than ASSERT, so that one wrong case doesn't hide the ones after it; the name
    // tells which it was.
    for (const Case& c : cases)
        EXPECT_EQ(c.reads(), c.expected) << c.name;
}

TEST(AssistantFormatsTest, TheBootstrapReadsBackEqualFromItsStoredForm) {
    const auto bootstrap =
        ZRJSONDecoder().decode<AssistantBootstrapResponseCodable>(seeded("bootstrap.json"));
    // Goes to the stored form and back without JSON, so the two property list functions have to
    // agree with each other on every member that the comparison looks at.
    EXPECT_EQ(AssistantBootstrapResponseCodable::fromPropertyList(bootstrap.toPropertyList()),
              bootstrap);
    EXPECT_EQ(bootstrap.landing.title(), u"What’s new"_qs);
    // The title is kept percent-encoded and decoded when title() is asked for. The three bytes
    // %E2%80%99 make the single character ’, and %20 the space.
    EXPECT_EQ(bootstrap.landing.encodedTitle, u"What%E2%80%99s%20new"_qs);
    AssistantBootstrapQuickAccessResponseCodable quick = bootstrap.quickAccess;
    // "%of" is no escape, because "o" is not a hexadecimal digit. title() then gives an empty
    // string, not the raw text.
    quick.encodedTitle = u"50%off"_qs;
    EXPECT_EQ(quick.title(), QString());
}

// One notification becomes a pair: a section for the message and an optional second one for its
// card. The first notification has every member; the second lacks the id, has text that can't be
// decoded and an empty avatar.
TEST(AssistantFormatsTest, ANotificationBecomesAMessageAndACardKeyedByItsId) {
    const auto page =
        ZRJSONDecoder().decode<AssistantNotificationResponseCodable>(parse(R"({"assistant":[
        {"id":"42","author_type":"a","name":"n","text":"Hello%20there","avatar":{"url":"u","color":"#fff"},
         "subject":{"type":"carousel","description":"Read%20me"}},
        {"author_type":"a","name":"n","text":"100%","avatar":{},"subject":{"type":"notification"}}]})"));
    const auto [first, firstCard] =
        AssistantNotificationTableElementFactory::sectionPair(page.notifications[0]);
    const auto model = AssistantCollectionViewSection::fromObject(first);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->rows[0].type, AssistantRowObjectType::singleItemMessage);
    EXPECT_EQ(model->rows[0].text, u"Hello there"_qs);
    EXPECT_EQ(model->avatarUrl(), u"u"_qs);
    EXPECT_TRUE(model->showsSenderDecoration());
    // The card is optional, so it has to be checked before it is dereferenced below.
    ASSERT_TRUE(firstCard);
    const auto card = AssistantCollectionViewSection::fromObject(*firstCard);
    EXPECT_EQ(card->rows[0].id, u"42"_qs);
    ASSERT_TRUE(card->rows[0].subject);
    EXPECT_EQ(card->rows[0].subject->description, u"Read me"_qs);
    // The sender is shown with the message and not again with the card that belongs to it.
    EXPECT_FALSE(card->showsSenderDecoration());

    const auto [second, secondCard] =
        AssistantNotificationTableElementFactory::sectionPair(page.notifications[1]);
    const auto anonymous = AssistantCollectionViewSection::fromObject(*secondCard);
    EXPECT_NE(anonymous->rows[0].id, u"0"_qs); // never the card of notification 0
    // The reply holds no id for this card, so the test can't name the one it was given and checks
    // its length instead.
    EXPECT_EQ(anonymous->rows[0].id.size(), 36);
    // The percent sign in "100%" has no digits after it, so the text can't be decoded. The row
    // stays, with no text.
    EXPECT_FALSE(AssistantCollectionViewSection::fromObject(second)->rows[0].text);
}

TEST(AssistantFormatsTest, MessagesBecomeBubblesCarouselsAndRecentSearches) {
    // The side a bubble is on follows "author", not "author_type": the first message is sent
    // although its author_type is "bot", and the second is received although its author_type is
    // "self".
    const auto reply = ZRJSONDecoder().decode<AssistantSearchResponseCodable>(parse(R"({"search":[
        {"author_type":"bot","author":"self","name":"n","text":"my%20query"},
        {"author_type":"self","name":"n","text":"no author"},
        {"author_type":"b","name":"n","text":"Found","view_all_endpoint":"all","subject":{"type":"carousel",
          "items":[{"id":"1","type":"person","deeplink_url":"zr://profile/1"},{"id":"2","type":"content","deeplink_url":"zr://feed_item/2"}],
          "buttons":[{"button_text":"A","type":"category","endpoint":"e","method":"GET"},{"button_text":"B","type":"category","endpoint":"e"},
                     {"button_text":"50% off","type":"category","endpoint":"e","method":"GET"}]}},
        {"author_type":"b","name":"n","text":"%","subject":{"type":"button_list","buttons":[{"type":"label"}]}},
        {"author_type":"b","name":"n","text":"note","subject":{"type":"notification"}}]})"));
    std::vector<AssistantCollectionViewSection> sections;
    for (const AssistantSectionObject& object :
         AssistantSectionObjectFactory::sections(reply.responses))
        sections.push_back(*AssistantCollectionViewSection::fromObject(object));
    // Messages and sections are not one to one. The first two messages give one section each, the
    // third gives its text and then its carousel, and the last two together add only one.
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections[0].type, AssistantSectionObjectType::sent);
    EXPECT_EQ(sections[0].rows[0].text, u"my query"_qs);
    EXPECT_EQ(sections[1].type, AssistantSectionObjectType::received);
    EXPECT_EQ(sections[2].rows[0].text, u"Found"_qs);
    ASSERT_EQ(sections[3].rows.size(), 2u);
    EXPECT_EQ(sections[3].rows[0].type, AssistantRowObjectType::results);
    EXPECT_EQ(sections[3].rows[0].results.size(), 2u);
    // The endpoint stands on the message in the JSON, beside the subject, but is carried by the
    // results row.
    EXPECT_EQ(sections[3].rows[0].viewAllEndpoint, u"all"_qs);
    ASSERT_EQ(sections[3].rows[1].categories.size(), 1u); // no method, undecodable text: left out
    EXPECT_EQ(sections[3].rows[1].categories[0].title, u"A"_qs);
    EXPECT_EQ(sections[4].rows[0].type, AssistantRowObjectType::searchHistory);
    // A history without entries still keeps its section and row.
    EXPECT_TRUE(sections[4].rows[0].searchHistory.empty());
}

TEST(AssistantFormatsTest, StoredRowsReadBackAsTheValuesTheScreensDraw) {
    AssistantRowObject row(AssistantRowObjectType::results, std::nullopt);
    // Adds one record to the row above. The list takes the underlying database object, hence
    // record.object() and not the typed wrapper.
    const auto result = [&](const QString& id, const QString& type, const QString& deeplink,
                            const std::optional<QString>& color) {
        AssistantSearchResultObject record;
        record.setId(id);
        record.setType(type);
        record.setDeeplink(deeplink);
        record.setBackgroundColor(color);
        row.results().append(record.object());
    };
    result(u"1"_qs, u"person"_qs, u"zr://profile/1"_qs, u"#FF8000"_qs);
    result(u"2"_qs, u"video"_qs, u"zr://feed_item/2"_qs, std::nullopt); // no such kind
    result(u"3"_qs, u"channel"_qs, u""_qs, std::nullopt);               // no link
    result(u"4"_qs, u"content"_qs, u"zr://feed_item/4"_qs, std::nullopt);
    const auto model = AssistantCollectionViewRow::fromObject(row);
    ASSERT_TRUE(model);
    // Four records went in and two come out, in their old order: records 2 and 3 are skipped one
    // by one and do not cost the row.
    ASSERT_EQ(model->results.size(), 2u);
    EXPECT_EQ(model->results[0].backgroundColor, ui::Color::fromPacked(0xFF8000));
    EXPECT_EQ(model->results[1].id, u"4"_qs);
    // A record stored without a colour gets the palette's default, so the value always has one to
    // draw.
    EXPECT_EQ(model->results[1].backgroundColor, ColorPalette::searchResultBackground);
    EXPECT_TRUE(model->categories.empty());

    // The type is matched exactly: another case, a trailing space or an empty string makes the
    // whole row unreadable. Only the type changes between these reads, as the same row is used
    // again.
    for (const QString& type : {u"Text"_qs, u"text "_qs, u""_qs}) {
        row.setType(type);
        EXPECT_FALSE(AssistantCollectionViewRow::fromObject(row)) << type.toStdString();
    }

    // A bad endpoint or colour doesn't spoil the subject: the deeplink is left out and the colour
    // becomes packed 0. The type decides whether it reads at all, since changing just that to
    // "carousel" gives nothing.
    AssistantSubjectObject subject;
    subject.setType(u"notification"_qs);
    subject.setEndpoint(u"not a url"_qs);
    subject.setImageBackgroundColorString(u"#zz"_qs);
    const auto card = AssistantSubject::fromObject(subject);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->deeplink);
    EXPECT_EQ(card->imageBackgroundColor, ui::Color::fromPacked(0));
    subject.setType(u"carousel"_qs);
    EXPECT_FALSE(AssistantSubject::fromObject(subject));
}

// Works on the shared store and Storage, not on ones of its own. GoogleTest makes a new fixture
// for each test, but both members lead to the same shared instances, so sections left behind would
// show up in the next test's arrays.
class AssistantStoreWritesTest : public ::testing::Test {
protected:
    void TearDown() override { Storage::shared().deleteAllObjects(store); }

    // Each section gets exactly one row, which lets a test count the rows left in the store to see
    // whose were deleted.
    static AssistantSectionObject section(const QString& id) {
        AssistantSectionObject section(AssistantSectionObjectType::received);
        section.setId(id);
        section.rows().append(AssistantRowObject(AssistantRowObjectType::text, id).object());
        return section;
    }

    // Reads the ids in list order. The lookup may create the array, so a test that wants to know
    // whether an array is gone has to ask the store for it directly.
    QStringList ids(const QString& array) {
        QStringList ids;
        for (const objectdb::Object& item :
             Storage::findOrCreateAssistantSectionArray(store, array).items().toVector())
            ids.append(AssistantSectionObject(item).id());
        return ids;
    }

    std::shared_ptr<objectdb::Database> store = AssistantStore::shared();
    Storage& storage = Storage::shared();
};

TEST_F(AssistantStoreWritesTest, PairsGoOnTopOnceEachInOneChangePerCall) {
    const AssistantSectionArrayObject array =
        Storage::findOrCreateAssistantSectionArray(store, u"notifications"_qs);
    // Declared before the token and so destroyed after it; the callback writes to this vector by
    // reference.
    std::vector<objectdb::CollectionChange> changes;
    const objectdb::NotificationToken token = array.items().observe(
        [&](const objectdb::CollectionChange& change) { changes.push_back(change); });
    ASSERT_TRUE(waitFor([&] { return changes.size() == 1; })); // the initial state

    storage.writeAssistantSectionArray({{section(u"A"_qs), section(u"a"_qs)}}, u"notifications"_qs,
                                       store, false);
    // The first write's change has to arrive before the second call, so that each change counted
    // can be matched to one call.
    ASSERT_TRUE(waitFor([&] { return changes.size() == 2; }));
    // Trace: the list is A, a. B and b go on top, then C, which has no card, giving C, B, b, A, a.
    // A is already listed, so its pair adds nothing to the list.
    storage.writeAssistantSectionArray({{section(u"B"_qs), section(u"b"_qs)},
                                        {section(u"C"_qs), std::nullopt},
                                        {section(u"A"_qs), section(u"x"_qs)}},
                                       u"notifications"_qs, store, false);
    // Newest first; a pair whose first section is listed is left out, its sections updated.
    EXPECT_EQ(ids(u"notifications"_qs), (QStringList{u"C"_qs, u"B"_qs, u"b"_qs, u"A"_qs, u"a"_qs}));
    // The card x is stored although no list shows it.
    EXPECT_TRUE(store->object(u"AssistantSectionObject"_qs, u"x"_qs));
    // The whole call reaches the observers as one change.
    ASSERT_TRUE(waitFor([&] { return changes.size() == 3; }));
    // Lets queued calls run before counting again; a second change from the same call would
    // otherwise arrive unseen after the check.
    EXPECT_TRUE(waitForQueuedCalls());
    ASSERT_EQ(changes.size(), 3u);
    // The positions are those in the new list: C at 0, B at 1 and b at 2.
    EXPECT_EQ(changes[2].insertions, (std::vector<int>{0, 1, 2}));

    // With the last argument true the old entries go instead of staying below the new ones; as no
    // pairs are given, the list ends empty.
    storage.writeAssistantSectionArray({}, u"notifications"_qs, store, true);
    EXPECT_TRUE(ids(u"notifications"_qs).isEmpty());
}

TEST_F(AssistantStoreWritesTest, LeavingAConversationKeepsTheOtherScreensSections) {
    // One result is placed in a row of both screens, so that deleting one conversation meets an
    // object the other still needs.
    const AssistantSearchResultObject shared = [] {
        AssistantSearchResultObject result;
        result.setId(u"r1"_qs);
        result.setDeeplink(u"zr://feed_item/1"_qs);
        return result;
    }();
    AssistantSectionObject search = section(u"s"_qs);
    // The wrapper is temporary but stands for the section's own row, so the result added through
    // it is stored with the section.
    AssistantRowObject(search.rows().at(0)).results().append(shared.object());
    AssistantSectionObject notifications = section(u"n"_qs);
    AssistantRowObject(notifications.rows().at(0)).results().append(shared.object());
    storage.updateAssistantSectionArray({search}, u"search"_qs, store, false);
    storage.updateAssistantSectionArray({notifications}, u"notifications"_qs, store, false);

    storage.deleteAssistantConversation(u"search"_qs, store);
    // Asked of the store and not through ids(), whose lookup could create the array again.
    EXPECT_FALSE(store->object(u"AssistantSectionArrayObject"_qs, u"search"_qs));
    EXPECT_FALSE(store->object(u"AssistantSectionObject"_qs, u"s"_qs));
    EXPECT_EQ(ids(u"notifications"_qs), QStringList{u"n"_qs});
    EXPECT_TRUE(store->object(u"AssistantSearchResultObject"_qs, u"r1"_qs)); // still shown
    // There were two rows, one per section. The row of "s" went with its section and the row of
    // "n" is left.
    EXPECT_EQ(store->objects(u"AssistantRowObject"_qs).count(), 1);
}

} // namespace
