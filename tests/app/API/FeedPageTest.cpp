// Pages of feed elements: decoding by page shape (all or nothing), the stored records made of
// their elements, the stored channel lookups, and trackable links.
#include "API/ZRJSONDecoder.h"
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Models/BookmarksDecodable.h"
#include "Models/Channel.h"
#include "Models/ChannelObject.h"
#include "Models/FeedDecodable.h"
#include "Models/FeedItemRecordDecodable.h"
#include "Models/FeedSourceObject.h"
#include "Models/TrackableLink.h"
#include "tests/app/ItemFixtures.h"
#include "tests/support/TemporaryContainer.h"

#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <set>

using namespace ferrolin;

namespace {

using Elements = std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>;

using itemfixtures::seededPage;

// A page that does not decode throws coding::DecodingError instead of returning fewer elements, so
// a test that passes a bad body must catch it or expect it. Each returned element pairs the
// decoded item with the JSON bytes it was read from.
Elements feedPage(const QJsonObject& body) {
    return ZRJSONDecoder().decode<FeedDecodable>(body).items;
}

/// The page read straight into the records that store it.
std::vector<FeedItemObject> feedRecords(const QJsonObject& body) {
    // Only the element type differs from feedPage: the same body goes through the same decoder,
    // and records() then unwraps the decoded elements into a plain vector. Tests compare the two
    // routes index by index.
    return FeedItemRecordDecodable::records(
        ZRJSONDecoder().decode<FeedDecodableOf<FeedItemRecordDecodable>>(body).items);
}

// The running test's name goes in front of `name`, so two tests that use the same `name` get
// different stores. Call it only inside a running test, because GoogleTest has no current test
// info elsewhere and the pointer is dereferenced here. The record types are registered before the
// store is opened.
std::shared_ptr<objectdb::Database> memoryStore(const QString& name) {
    StoreRecordTypes::registerAll();
    objectdb::Configuration configuration;
    configuration.inMemoryIdentifier =
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) + '.' +
        name;
    return objectdb::Database::open(configuration);
}

// The ids come out in list order, so callers can check positions as well as membership.
std::vector<qint64> idsOf(const objectdb::List& items) {
    std::vector<qint64> ids;
    for (const objectdb::Object& item : items.toVector())
        ids.push_back(item.integerValue(u"id"_qs));
    return ids;
}

} // namespace

TEST(FeedPageTest, ASeededPageHoldsEveryKindAndEachElementKeepsItsOwnJson) {
    const QJsonObject body = seededPage(u"home-101-page1.json"_qs);
    const Elements page = feedPage(body);
    ASSERT_EQ(page.size(), 20u);
    std::set<FeedItemTypeDecodable> kinds;
    for (const auto& element : page)
        kinds.insert(element.decodable.type);
    // The set folds repeats together: the 20 elements on this page must cover nine different
    // kinds.
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_EQ(page[0].decodable.item->id(), -3); // welcome video
    EXPECT_EQ(page[1].decodable.item->id(), -2); // onboarding
    EXPECT_EQ(page[2].decodable.item->id(), 1190);
    const QJsonArray wire = body.value(u"feed"_qs).toArray();
    for (size_t i = 0; i < page.size(); ++i) {
        // The kept bytes are parsed again and compared as objects, so spacing and key order do not
        // matter while content does. QJsonObject::keys() returns sorted keys, which is why
        // "attributes" is expected before "type" whatever their order on the wire.
        const QJsonObject kept = QJsonDocument::fromJson(page[i].json).object();
        EXPECT_EQ(kept, wire.at(int(i)).toObject()) << i;
        EXPECT_EQ(kept.keys(), (QStringList{u"attributes"_qs, u"type"_qs}));
    }
}

TEST(FeedPageTest, OneBadElementFailsTheWholePage) {
    const QJsonObject content = itemfixtures::load(u"content.json"_qs);
    const QJsonObject cta = itemfixtures::load(u"cta.json"_qs);
    const QJsonObject unknown = itemfixtures::varied(cta, {}, R"("poll")");
    const QJsonObject capital = itemfixtures::varied(content, {}, R"("Content")");
    // Each body is decoded twice, once into elements and once into records, and both must agree
    // with `count`. A count of 0 is a good empty page and is not the same as no count, which means
    // that decoding must throw.
    struct Case {
        const char* what;
        QJsonObject body;
        std::optional<size_t> count; // nothing: the page fails
    };
    const std::vector<Case> cases = {
        {"empty feed", QJsonObject{{u"feed"_qs, QJsonArray{}}}, 0},
        {"no feed key", QJsonObject{{u"contents"_qs, QJsonArray{content}}}, std::nullopt},
        {"feed not an array", QJsonObject{{u"feed"_qs, content}}, std::nullopt},
        {"second of three unknown", QJsonObject{{u"feed"_qs, QJsonArray{content, unknown, cta}}},
         std::nullopt},
        {"type with a capital", QJsonObject{{u"feed"_qs, QJsonArray{capital}}}, std::nullopt},
        {"sound", QJsonObject{{u"feed"_qs, QJsonArray{content, cta}}, {u"meta"_qs, 1}}, 2},
    };
    for (const Case& c : cases) {
        try {
            // Comparing a size with an empty optional is false, so a bad page that decodes anyway
            // fails here. If decoding throws, the handler fails any case that has a count,
            // including the empty feed, because an optional holding 0 still tests as true.
            EXPECT_EQ(feedPage(c.body).size(), c.count) << c.what;
        } catch (const coding::DecodingError&) {
            EXPECT_FALSE(c.count) << c.what;
        }
        // Read straight into records, the page fails or holds as many.
        try {
            EXPECT_EQ(feedRecords(c.body).size(), c.count) << c.what << " (records)";
        } catch (const coding::DecodingError&) {
            EXPECT_FALSE(c.count) << c.what << " (records)";
        }
    }

    // Bookmarks come under "contents".
    const QJsonObject bookmarks = seededPage(u"bookmarks-101.json"_qs);
    EXPECT_EQ(ZRJSONDecoder().decode<BookmarksDecodable>(bookmarks).items.size(), 3u);
    // The same body that just gave three bookmarks has no "feed" key, so reading it as a feed page
    // must throw and not yield an empty page.
    EXPECT_THROW(feedPage(bookmarks), coding::DecodingError);
}

TEST(FeedPageTest, RecordsTakeTheMembersFlagsOnlyFromContent) {
    // The message gets its own like count and two networks, so its expected row (7 likes, "x" and
    // "mail") cannot come from a default. The next two variants cover a like count that is null
    // and one that is absent; both must be stored as 0.
    QJsonObject message = itemfixtures::load(u"content-message.json"_qs);
    message = itemfixtures::varied(message, u"reaction_counts"_qs, R"({"likes":7})");
    message = itemfixtures::varied(message, u"shared_to_social_networks"_qs, R"(["x","mail"])");
    const QJsonObject nullLikes = itemfixtures::varied(itemfixtures::load(u"content.json"_qs),
                                                       u"reaction_counts"_qs, R"({"likes":null})");
    const QJsonObject noLikes = itemfixtures::varied(itemfixtures::load(u"content-video.json"_qs),
                                                     u"reaction_counts"_qs, R"({"claps":2})");
    // The order matters, because `expected` is matched by index: four content elements first, then
    // the five other kinds in the order of the loop below.
    QJsonArray elements{itemfixtures::load(u"content.json"_qs), message, nullLikes, noLikes};
    for (const char* other :
         {"question.json", "onboarding.json", "welcome-video.json", "cta.json", "carousel.json"})
        elements.append(itemfixtures::load(QString::fromLatin1(other)));
    const Elements page = feedPage(QJsonObject{{u"feed"_qs, elements}});

    // The first four rows are content and carry flags, likes or networks. The other five must have
    // every flag false, no likes and no networks. Rows 0 and 2 share id 501 and differ only in
    // likes, 12 against 0 for the null count.
    struct Expected {
        qint64 id;
        bool viewed, liked, bookmarked;
        qint64 likes;
        QStringList networks;
    };
    const std::vector<Expected> expected = {
        {501, false, false, true, 12, {u"linkedin"_qs}},
        {505, true, true, false, 7, {u"x"_qs, u"mail"_qs}},
        {501, false, false, true, 0, {u"linkedin"_qs}},
        {504, true, true, false, 0, {}},
        {123, false, false, false, 0, {}},
        {-2, false, false, false, 0, {}},
        {-3, false, false, false, 0, {}},
        {801, false, false, false, 0, {}},
        {7, false, false, false, 0, {}},
    };
    ASSERT_EQ(page.size(), expected.size());
    // The page read straight into records makes the same records as its decoded elements.
    const std::vector<FeedItemObject> records = feedRecords(QJsonObject{{u"feed"_qs, elements}});
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < page.size(); ++i) {
        // Both routes to a record, from a decoded element and straight from the page, are held to
        // the same row.
        for (const FeedItemObject& record : {FeedItemObject(page[i]), records[i]}) {
            const Expected& e = expected[i];
            EXPECT_EQ(record.id(), e.id) << i;
            EXPECT_EQ(record.viewed(), e.viewed) << i;
            EXPECT_EQ(record.liked(), e.liked) << i;
            EXPECT_EQ(record.bookmarked(), e.bookmarked) << i;
            EXPECT_EQ(record.likesCount(), e.likes) << i;
            EXPECT_EQ(record.sharedSocialNetworks().toStringList(), e.networks) << i;
            // A filled network list does not set this flag: the message was shared to "x" and
            // "mail", and shared() is still false.
            EXPECT_FALSE(record.shared()) << i;
            EXPECT_EQ(record.json(), page[i].json) << i;
        }
    }
}

TEST(FeedPageTest, OnlyTheThreeFixedIdsAreConstantIds) {
    EXPECT_EQ(constantFeedItemIdFromRawValue(-2), ConstantFeedItemId::onboarding);
    EXPECT_EQ(constantFeedItemIdFromRawValue(-3), ConstantFeedItemId::welcomeVideo);
    EXPECT_EQ(constantFeedItemIdFromRawValue(-4), ConstantFeedItemId::externalRegQuestion);
    // -5 and -1 lie just outside the range -4 to -2 on either side, so a range check that is off
    // by one fails here.
    for (qint64 other : {-5, -1, 0, 2})
        EXPECT_FALSE(constantFeedItemIdFromRawValue(other)) << other;
}

// These tests work on the default store: Storage writes to it, and Database::open() without
// arguments reads it back.
class FeedPageStoreTest : public testsupport::ContainerTest {
protected:
    void SetUp() override { Storage().configureMigration(); }
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    // Member initialisers run before SetUp, so this holds the default configuration from before
    // configureMigration(). Reading it later, inside SetUp after that call, could save the test's
    // own configuration, and TearDown would then put back the wrong one.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
};

TEST_F(FeedPageStoreTest, ThePagesValuesReplaceTheDevicesAndPagingKeepsPositions) {
    Storage storage;
    const Elements first = feedPage(seededPage(u"home-101-page1.json"_qs));
    storage.storeFeedItems(first, u"home"_qs, std::nullopt, false);
    storage.updateFeedItem(1187, true, true, true, u"mail"_qs); // the member acts on the device
    const auto store = objectdb::Database::open();
    // Each call looks the record up again, so it shows what is stored at that moment. The item
    // must exist, since the result is dereferenced unchecked.
    const auto record = [&](qint64 id) {
        return FeedItemObject(*store->object(u"FeedItemObject"_qs, id));
    };
    // Liking on the device raised the count by one, from the page's 3 to 4. The paged store below
    // must bring it back to 3.
    EXPECT_EQ(record(1187).likesCount(), 4);

    // A paged page with an item already listed: it keeps its place and takes the page's values.
    const QJsonObject again = itemfixtures::varied(QJsonDocument::fromJson(first[5].json).object(),
                                                   u"title"_qs, R"("Edited")");
    Elements next = feedPage(seededPage(u"home-101-page2.json"_qs));
    // The repeated item is placed at index 3 of the second page, well away from its index 5 in the
    // first, so a list that moved it would show.
    next.insert(next.begin() + 3, feedPage(QJsonObject{{u"feed"_qs, QJsonArray{again}}}).front());
    storage.storeFeedItems(next, u"home"_qs, std::nullopt, true);
    const std::vector<qint64> listed =
        idsOf(FeedSourceObject(*store->object(u"FeedSourceObject"_qs, u"home"_qs)).items());
    // The first page gave 20 entries and the second adds 20 new ones; the repeated item adds none.
    // Item 1187 therefore stays at index 5, and index 20 holds the first item of the second page.
    ASSERT_EQ(listed.size(), 40u);
    EXPECT_EQ(listed[5], 1187);
    EXPECT_EQ(listed[20], 1172);
    EXPECT_FALSE(record(1187).liked());
    EXPECT_FALSE(record(1187).viewed());
    EXPECT_EQ(record(1187).likesCount(), 3);
    EXPECT_EQ(record(1187).sharedSocialNetworks().toStringList(), QStringList{u"linkedin"_qs});
    EXPECT_TRUE(QJsonDocument::fromJson(record(1187).json()).toJson().contains("Edited"));
}

TEST_F(FeedPageStoreTest, StoredChannelsAreFoundByIdAndByTheDefaultFlag) {
    EXPECT_FALSE(Channel::defaultChannel());
    Storage storage;
    ChannelDecodable sales;
    sales.id.intValue = 1002;
    sales.name = u"Sales"_qs;
    ChannelDecodable news = sales;
    news.id.intValue = 1001;
    news.name = u"News"_qs;
    news.isDefault = true;
    // The default channel is stored second, so the lookup at the end must go by the flag: taking
    // the first stored channel would give 1002.
    storage.storeChannels({sales, news});

    EXPECT_EQ(ChannelObject::channelObject(1002)->name(), u"Sales"_qs);
    EXPECT_FALSE(ChannelObject::channelObject(5));
    // The second argument picks the store to search. The freshly opened in-memory store holds no
    // channels, so an id that exists in the default store is not found there.
    EXPECT_FALSE(ChannelObject::channelObject(1002, memoryStore(u"other"_qs)));
    EXPECT_EQ(Channel::channel(1002)->index, 0);
    EXPECT_FALSE(Channel::channel(5));
    EXPECT_EQ(Channel::defaultChannel()->id, 1001);
}

TEST(TrackableLinkTest, OnlyTheFirstLinkCounts) {
    // `exists` says whether a link is made at all, and the two URLs may still be empty when it is.
    // An empty object in the array makes a link without URLs, while an empty array, a text element
    // or an object in place of the array makes none.
    struct Case {
        const char* body;
        bool exists;
        std::optional<QUrl> shortURL = std::nullopt;
        std::optional<QUrl> uniquified = std::nullopt;
    };
    const std::vector<Case> cases = {
        {R"({"trackable_links":[{"short_url":"https://s.co/a","uniquified_original_url":"https://e.com/1?u=2"},
             {"short_url":"https://s.co/b"}]})",
         true, QUrl(u"https://s.co/a"_qs), QUrl(u"https://e.com/1?u=2"_qs)},
        {R"({"trackable_links":[{}]})", true},
        {R"({"trackable_links":[{"short_url":"https://s.co/a b","uniquified_original_url":""}]})",
         true},
        {R"({"trackable_links":[{"short_url":7}]})", true},
        {R"({"trackable_links":[]})", false},
        {R"({"trackable_links":["https://s.co/a"]})", false},
        {R"({"trackable_links":{"short_url":"https://s.co/a"}})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        const auto link =
            TrackableLink::fromJSON(QJsonDocument::fromJson(QByteArray(c.body)).object());
        ASSERT_EQ(link.has_value(), c.exists) << c.body;
        if (link) {
            EXPECT_EQ(link->shortURL, c.shortURL) << c.body;
            EXPECT_EQ(link->uniquifiedOriginalURL, c.uniquified) << c.body;
        }
    }
}
