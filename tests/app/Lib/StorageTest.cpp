// The object-store facade on real stores: in-memory instances per test, and the default store
// file in a temporary application-group container.
#include "Lib/Storage.h"
#include "API/ZRJSONDecoder.h"
#include "Lib/StorageError.h"
#include "Lib/StoreRecordTypes.h"
#include "Models/ActivitiesDecodable.h"
#include "Models/ChannelObject.h"
#include "Models/FeedSourceObject.h"
#include "Models/ObjectStoreError.h"

#include "tests/support/TemporaryContainer.h"

#include "BuildPaths.h"

#include "platform/objectdb/Configuration.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

using Store = std::shared_ptr<objectdb::Database>;

/// A feed element as a page decoder gives it: it tells its id.
struct PageElement {
    qint64 itemId = 0;
    qint64 id() const { return itemId; }
    static PageElement decode(const coding::Decoder& d) {
        return PageElement{d.decode<qint64>(u"id"_qs)};
    }
};

struct Page {
    // The wrapper keeps each element's own JSON beside the decoded value; that JSON is what the
    // stored item returns later.
    std::vector<ItemWithJsonSource<PageElement>> feed;
    static Page decode(const coding::Decoder& d) {
        return Page{d.decode<std::vector<ItemWithJsonSource<PageElement>>>(u"feed"_qs)};
    }
};

/// The decoded elements of a page that holds `ids`, in that order.
std::vector<ItemWithJsonSource<PageElement>> page(const std::vector<int>& ids) {
    // The page is written as text and then decoded, because the wrapper gets its JSON from the
    // decoder. The ids 3 and 4 give
    // {"feed":[{"type":"content","id":3},{"type":"content","id":4}]}.
    QByteArray json = R"({"feed":[)";
    for (size_t i = 0; i < ids.size(); ++i)
        json += (i ? "," : "") + QByteArray(R"({"type":"content","id":)") +
                QByteArray::number(ids[i]) + '}';
    json += "]}";
    return ZRJSONDecoder().decode<Page>(QJsonDocument::fromJson(json).object()).feed;
}

ChannelDecodable channelDecodable(qint64 id, const QString& name) {
    ChannelDecodable channel;
    channel.id.intValue = id;
    channel.name = name;
    return channel;
}

// Keeps the order of the list, since most callers check positions as well as membership.
std::vector<qint64> storedIds(const objectdb::List& items) {
    std::vector<qint64> ids;
    for (const objectdb::Object& item : items.toVector())
        ids.push_back(item.integerValue(u"id"_qs));
    return ids;
}

std::vector<qint64> storedItemIds(const Store& store) {
    std::vector<qint64> ids;
    for (const objectdb::Object& item : store->objects(u"FeedItemObject"_qs).toVector())
        ids.push_back(item.integerValue(u"id"_qs));
    // Callers ask only which items exist, so the ids are sorted and the store's own order does not
    // matter.
    std::sort(ids.begin(), ids.end());
    return ids;
}

StorageError::Kind storageErrorOf(const std::function<void()>& action) {
    // Only StorageError is caught; any other exception leaves this helper and fails the test that
    // called it.
    try {
        action();
    } catch (const StorageError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no StorageError was thrown";
    // Reached only when nothing was thrown. The failure recorded above is what counts, because
    // this kind may happen to be the one the caller expects.
    return StorageError::Kind::feedSourceIdNotFound;
}

Store memoryStorage(const QString& name) {
    // Comes before the store is opened, since the configuration below names no record types of its
    // own.
    StoreRecordTypes::registerAll();
    objectdb::Configuration configuration;
    // The running test's name and the given name together form the identifier, for example
    // DeletingFeedsAndItems.main, so tests share no data and two stores in one test stay apart.
    // current_test_info() is null outside a running test, so this must be called from within one.
    configuration.inMemoryIdentifier =
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) + '.' +
        name;
    return objectdb::Database::open(configuration);
}

class StorageTest : public testsupport::ContainerTest {
protected:
    // The test framework builds a new fixture for each test, with the test's name already known,
    // so each one starts with a store of its own.
    Store store = memoryStorage(u"main"_qs);
    Storage storage;

    // This helper and the two below look the record up again at every call and dereference the
    // result unchecked, so they are only for records that must exist.
    FeedSourceObject feedSource(const QString& id) {
        return FeedSourceObject(*store->object(u"FeedSourceObject"_qs, id));
    }
    ChannelObject storedChannel(qint64 id) {
        return ChannelObject(*store->object(u"ChannelObject"_qs, id));
    }
    FeedItemObject item(qint64 id) {
        return FeedItemObject(*store->object(u"FeedItemObject"_qs, id));
    }
};

TEST_F(StorageTest, PagesReplaceOrExtendTheFeedAndLeaveNoUnlistedItems) {
    // The third argument names a channel that gets a copy of the page, none here. The fourth
    // chooses between adding to the feed's list (true) and replacing it (false).
    storage.storeFeedItems(page({1, 2, 3}), u"home"_qs, std::nullopt, false, store);
    storage.storeFeedItems(page({3, 4}), u"bookmarks"_qs, std::nullopt, false, store);
    EXPECT_EQ(store->objects(u"FeedSourceObject"_qs).count(), 2);
    EXPECT_EQ(storedIds(feedSource(u"home"_qs).items()), (std::vector<qint64>{1, 2, 3}));
    // QJsonObject keeps its keys sorted, so id stands before type in the stored bytes although the
    // page text has them the other way round.
    EXPECT_EQ(item(3).json(), QByteArray(R"({"id":3,"type":"content"})"));
    EXPECT_EQ(item(3).feedSources().count(), 2); // one record, shared

    // The next page of the same feed: appended once each, in page order; the same id twice in
    // a page is listed once.
    storage.storeFeedItems(page({3, 5, 5, 6}), u"home"_qs, std::nullopt, true, store);
    // Item 3 was listed already and keeps its place, 5 goes in once, and 6 follows.
    EXPECT_EQ(storedIds(feedSource(u"home"_qs).items()), (std::vector<qint64>{1, 2, 3, 5, 6}));
    EXPECT_EQ(store->objects(u"FeedSourceObject"_qs).count(), 2);

    // A first page again replaces the list, each id once; items that nothing lists any more
    // are deleted, items of another feed stay.
    storage.storeFeedItems(page({6, 7, 7, 6}), u"home"_qs, std::nullopt, false, store);
    EXPECT_EQ(storedIds(feedSource(u"home"_qs).items()), (std::vector<qint64>{6, 7}));
    // Items 1, 2 and 5 were listed in home alone and are gone. Item 3 has left home too, but
    // bookmarks still lists it together with 4.
    EXPECT_EQ(storedItemIds(store), (std::vector<qint64>{3, 4, 6, 7}));

    // An empty first page empties the feed.
    storage.storeFeedItems(page({}), u"home"_qs, std::nullopt, false, store);
    EXPECT_TRUE(feedSource(u"home"_qs).items().isEmpty());
    EXPECT_EQ(storedItemIds(store), (std::vector<qint64>{3, 4}));
}

TEST_F(StorageTest, DecodedFeedElementsAreStoredWithTheirIdAndOwnJson) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) +
               u"/items/content-required-only.json"_qs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject element = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject body;
    body.insert(u"contents"_qs, QJsonArray{element});
    const ActivitiesDecodable posts = ZRJSONDecoder().decode<ActivitiesDecodable>(body);
    storage.storeFeedItems(posts.items, u"PostsChannelId"_qs, std::nullopt, false, store);
    ASSERT_EQ(storedIds(feedSource(u"PostsChannelId"_qs).items()), (std::vector<qint64>{502}));
    // Compared as parsed objects, so key order and spacing in the fixture do not matter. The whole
    // element has to be there, including fields that the decoded type may not use.
    EXPECT_EQ(QJsonDocument::fromJson(item(502).json()).object(), element);
}

TEST_F(StorageTest, APageStoredWithAChannelIdIsCopiedToThatChannel) {
    // Two channels are stored, so the test can see that only the named one gets the page.
    storage.storeChannels({channelDecodable(12, u"News"_qs), channelDecodable(7, u"Events"_qs)},
                          store);
    storage.storeFeedItems(page({1, 2}), u"channel-12"_qs, u"12"_qs, false, store);
    // The flag to extend works for the channel as well: its list goes from {1, 2} to {1, 2, 3}.
    storage.storeFeedItems(page({3}), u"channel-12"_qs, u"12"_qs, true, store);
    EXPECT_EQ(storedIds(storedChannel(12).items()), (std::vector<qint64>{1, 2, 3}));
    EXPECT_TRUE(storedChannel(7).items().isEmpty());

    // A channel id that is not a decimal integer, or names no stored channel, fails after the
    // page is stored in the feed; the channel keeps its items.
    for (const QString& channelId : {u"12a"_qs, u" 12"_qs, u""_qs, u"99"_qs}) {
        // The first three texts are not plain decimal integers: one has a letter, one a leading
        // blank, one is empty. 99 is an integer without a stored channel. Both causes give the
        // same kind of error.
        EXPECT_EQ(storageErrorOf([&] {
                      storage.storeFeedItems(page({4}), u"channel-12"_qs, channelId, true, store);
                  }),
                  StorageError::Kind::channelIdNotFound)
            << channelId.toStdString();
    }
    // The feed took item 4 in the first pass and passed over it in the other three. The error does
    // not undo that part.
    EXPECT_EQ(storedIds(feedSource(u"channel-12"_qs).items()), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(storedIds(storedChannel(12).items()), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(storedChannel(12).items().count(), 3);
    // A signed id is a decimal integer.
    storage.storeChannels({channelDecodable(-3, u"Signed"_qs)}, store);
    storage.storeFeedItems(page({8}), u"signed"_qs, u"-3"_qs, false, store);
    // The list stored just before named only channel -3, so this lookup also shows that the sign
    // was kept when the text was read.
    EXPECT_EQ(storedIds(storedChannel(-3).items()), (std::vector<qint64>{8}));
}

TEST_F(StorageTest, LikesMoveOnlyWithAChangeOfTheFlagAndNeverBelowZero) {
    struct Case {
        bool liked;
        qint64 likesCount;
        // No value means that the update says nothing about the like, so flag and count both stay.
        std::optional<bool> newLiked;
        bool expectedLiked;
        qint64 expectedCount;
    };
    // The count follows the change, not the value: off to on turns 0 into 1, on to off turns 1
    // into 0, and a repeated value leaves 4 alone. On to off with a count of 0 stays at 0 instead
    // of going to -1.
    const std::vector<Case> cases = {
        {false, 0, true, true, 1},        {true, 1, false, false, 0},  {false, 4, false, false, 4},
        {true, 4, true, true, 4},         {false, 0, false, false, 0}, {true, 0, false, false, 0},
        {true, 2, std::nullopt, true, 2},
    };
    for (const Case& c : cases) {
        storage.storeFeedItems(page({1}), u"home"_qs, std::nullopt, false, store);
        // Sets the starting state directly, past updateFeedItem(), so that pairs such as liked
        // with a count of 0 can be made.
        store->write([&] {
            item(1).setLiked(c.liked);
            item(1).setLikesCount(c.likesCount);
        });
        storage.updateFeedItem(1, std::nullopt, c.newLiked, std::nullopt, std::nullopt, store);
        EXPECT_EQ(item(1).liked(), c.expectedLiked) << c.liked << c.likesCount;
        EXPECT_EQ(item(1).likesCount(), c.expectedCount) << c.liked << c.likesCount;
    }
}

TEST_F(StorageTest, UpdateFeedItemSetsOnlyTheGivenFlags) {
    storage.storeFeedItems(page({1}), u"home"_qs, std::nullopt, false, store);
    // After the id come the viewed, liked and bookmarked flags and then a network to add; a flag
    // without a value is left as it is.
    storage.updateFeedItem(1, true, std::nullopt, true, u"mail"_qs, store);
    storage.updateFeedItem(1, std::nullopt, std::nullopt, std::nullopt, u"mail"_qs, store);
    storage.updateFeedItem(1, std::nullopt, std::nullopt, false, u"chat"_qs, store);
    // Viewed was given in the first call only and has outlived two updates without it. Bookmarked
    // went to true and back to false.
    EXPECT_TRUE(item(1).viewed());
    EXPECT_FALSE(item(1).bookmarked());
    EXPECT_FALSE(item(1).liked());
    // mail was given twice but is listed once, in the place of its first use.
    EXPECT_EQ(item(1).sharedSocialNetworks().toStringList(), (QStringList{u"mail"_qs, u"chat"_qs}));

    EXPECT_EQ(
        storageErrorOf([&] { storage.updateFeedItem(2, true, true, true, u"mail"_qs, store); }),
        StorageError::Kind::itemIdNotFound);
    // An update of an unknown item is an error and must not create the record along the way.
    EXPECT_FALSE(store->object(u"FeedItemObject"_qs, 2));
}

TEST_F(StorageTest, ChannelListsAndChannelUpdates) {
    ChannelDecodable news = channelDecodable(12, u"News"_qs);
    news.backgroundImage = QUrl(u"https://e.com/n.png"_qs);
    storage.storeChannels(
        {news, channelDecodable(7, u"Events"_qs), channelDecodable(31, u"Careers"_qs)}, store);
    // Item 1 belongs to channel 7, item 3 to channel 31 and item 2 to both, and the feeds of the
    // same pages list them too.
    storage.storeFeedItems(page({1, 2}), u"channel-7"_qs, u"7"_qs, false, store);
    storage.storeFeedItems(page({2, 3}), u"channel-31"_qs, u"31"_qs, false, store);
    storage.deleteFeedSource(u"channel-31"_qs, store); // item 3 now only in channel 31

    // The new list: positions are the new order, a channel no longer named is deleted, and
    // items that only it listed go with it.
    storage.storeChannels({channelDecodable(31, u"Careers"_qs), news}, store);
    EXPECT_EQ(store->objects(u"ChannelObject"_qs).count(), 2);
    EXPECT_FALSE(store->object(u"ChannelObject"_qs, 7));
    EXPECT_EQ(storedChannel(31).index(), 0);
    EXPECT_EQ(storedChannel(12).index(), 1);
    EXPECT_EQ(storedChannel(12).backgroundImagePath(), u"https://e.com/n.png"_qs);
    // Item 3 is gone although channel 31 is in the new list: a stored channel does not keep its
    // items across a new list, and its feed had been deleted. The deletion of channel 7 costs
    // nothing here, because its feed still holds 1 and 2.
    EXPECT_EQ(storedItemIds(store), (std::vector<qint64>{1, 2})); // still in feed channel-7

    // A follow answer replaces the stored channel's fields but keeps its position and items.
    storage.storeFeedItems(page({1, 2}), u"channel-12"_qs, u"12"_qs, false, store);
    ChannelDecodable followed = channelDecodable(12, u"News!"_qs);
    followed.description = u"All news"_qs;
    followed.following = true;
    followed.followerCount = 9;
    storage.updateChannel(followed, store);
    const ChannelObject updated = storedChannel(12);
    EXPECT_EQ(updated.name(), u"News!"_qs);
    EXPECT_EQ(updated.channelDescription(), u"All news"_qs);
    EXPECT_TRUE(updated.following());
    EXPECT_EQ(updated.followerCount(), 9);
    // The answer carried no image, so the stored path is cleared: a field missing from the answer
    // does not keep its former value.
    EXPECT_FALSE(updated.backgroundImagePath());
    EXPECT_EQ(updated.index(), 1);
    EXPECT_EQ(storedIds(updated.items()), (std::vector<qint64>{1, 2}));

    EXPECT_EQ(
        storageErrorOf([&] { storage.updateChannel(channelDecodable(99, u"New"_qs), store); }),
        StorageError::Kind::channelIdNotFound);
    // An unknown channel is an error here, not a new record; channels are added by
    // storeChannels().
    EXPECT_FALSE(store->object(u"ChannelObject"_qs, 99));
}

TEST_F(StorageTest, DeletingFeedsAndItems) {
    storage.storeFeedItems(page({1, 2}), u"home"_qs, std::nullopt, false, store);
    storage.storeFeedItems(page({2}), u"bookmarks"_qs, std::nullopt, false, store);
    storage.deleteFeedSource(u"home"_qs, store);
    EXPECT_FALSE(store->object(u"FeedSourceObject"_qs, u"home"_qs));
    // Item 1 is in no list from here on. Deleting a feed does not clean up by itself; a later
    // write that stores a page or a channel list does.
    EXPECT_EQ(storedItemIds(store), (std::vector<qint64>{1, 2})); // the items stay
    EXPECT_EQ(storedIds(feedSource(u"bookmarks"_qs).items()), (std::vector<qint64>{2}));
    EXPECT_EQ(storageErrorOf([&] { storage.deleteFeedSource(u"home"_qs, store); }),
              StorageError::Kind::feedSourceIdNotFound);

    storage.deleteFeedItem(2, store);
    // Deleting an item also takes it out of the lists that held it, so the feed has no entry
    // without a record.
    EXPECT_TRUE(feedSource(u"bookmarks"_qs).items().isEmpty());
    EXPECT_EQ(storageErrorOf([&] { storage.deleteFeedItem(2, store); }),
              StorageError::Kind::itemIdNotFound);

    // A new record has the empty id and no items; one created by a page has the feed's id.
    const FeedSourceObject fresh;
    EXPECT_EQ(fresh.id(), QString());
    EXPECT_TRUE(fresh.items().isEmpty());
}

TEST_F(StorageTest, NoWriteLeavesAnItemThatNoFeedAndNoChannelLists) {
    struct Write {
        const char* name;
        std::function<void()> write;
    };
    // The steps run in this order on one store, and later ones build on what earlier ones left
    // there, so they cannot be reordered or run alone.
    const std::vector<Write> writes = {
        {"first page",
         [&] {
             storage.storeFeedItems(page({1, 2, 3}), u"home"_qs, std::nullopt, false, store);
         }},
        {"next page",
         [&] {
             storage.storeFeedItems(page({3, 4}), u"home"_qs, std::nullopt, true, store);
         }},
        {"another feed shares an item",
         [&] {
             storage.storeFeedItems(page({2, 5}), u"bookmarks"_qs, std::nullopt, false, store);
         }},
        {"channel list",
         [&] {
             storage.storeChannels(
                 {channelDecodable(12, u"News"_qs), channelDecodable(7, u"Events"_qs)}, store);
         }},
        {"channel page copied into its channel",
         [&] {
             storage.storeFeedItems(page({6, 7}), u"channel-12"_qs, u"12"_qs, false, store);
         }},
        {"channel page replaced",
         [&] {
             storage.storeFeedItems(page({7, 8}), u"channel-12"_qs, u"12"_qs, false, store);
         }},
        {"first page again",
         [&] { storage.storeFeedItems(page({9}), u"home"_qs, std::nullopt, false, store); }},
        {"channel list without a channel",
         [&] { storage.storeChannels({channelDecodable(7, u"Events"_qs)}, store); }},
        {"feed deleted, then a page of another feed",
         [&] {
             // The deletion alone would leave items 7 and 8 in no list. The page stored next
             // brings the clean-up, which is why both calls form one step.
             storage.deleteFeedSource(u"channel-12"_qs, store);
             storage.storeFeedItems(page({10}), u"bookmarks"_qs, std::nullopt, true, store);
         }},
        {"follow answer",
         [&] { storage.updateChannel(channelDecodable(7, u"Events!"_qs), store); }},
        {"item deleted", [&] { storage.deleteFeedItem(9, store); }},
    };
    // The query is made once, before the first write, and read after each step, so the check
    // relies on results that follow the store as it changes.
    const objectdb::Results unlisted =
        store->objects(u"FeedItemObject"_qs).filter(objectdb::Predicate::notInAnyList());
    for (const Write& write : writes) {
        write.write();
        EXPECT_TRUE(unlisted.isEmpty()) << write.name;
    }
    // bookmarks lists 2, 5 and 10. Item 9, the last one in home, was deleted by the final step,
    // and channel-12 is gone as a feed and as a channel.
    EXPECT_EQ(storedItemIds(store), (std::vector<qint64>{2, 5, 10}));
}

TEST_F(StorageTest, ItemsAreStoredOnlyInTheStoreThatManagesTheFeed) {
    const Store other = memoryStorage(u"other"_qs);
    // One record is managed by the other store and the next by none; both are then asked to put
    // items into a store that is not theirs.
    const FeedSourceObject foreign = FeedSourceObject::findOrCreate(u"home"_qs, other);
    FeedSourceObject unmanaged;
    for (FeedSourceObject source : {foreign, unmanaged}) {
        EXPECT_THROW(source.replaceItems(page({1}), false, store), ObjectStoreError);
    }
    // The error has to come before any item is added, so neither store may hold item 1.
    EXPECT_TRUE(store->objects(u"FeedItemObject"_qs).isEmpty());
    EXPECT_TRUE(other->objects(u"FeedItemObject"_qs).isEmpty());
}

AssistantSectionObject section(const QString& id, const QString& type = u"list"_qs) {
    AssistantSectionObject section;
    section.setId(id);
    section.setType(type);
    return section;
}

QStringList sectionIds(const objectdb::List& items) {
    QStringList ids;
    for (const objectdb::Object& item : items.toVector())
        ids.append(item.stringValue(u"id"_qs));
    return ids;
}

TEST_F(StorageTest, AssistantSectionArrays) {
    // An entry is a pair of sections, and the second may be left out, as the next call does.
    storage.writeAssistantSectionArray({{section(u"a"_qs), section(u"a2"_qs)}}, u"landing"_qs,
                                       store, false);
    // The list starts as a, a2. b is new and goes on top, giving b, a, a2; a is listed already, so
    // it keeps its place and only its type changes from list to grid.
    storage.writeAssistantSectionArray(
        {{section(u"b"_qs), std::nullopt}, {section(u"a"_qs, u"grid"_qs), std::nullopt}},
        u"landing"_qs, store, false);
    // Fetched again at each use. The lookup creates what it does not find, so a mistyped name
    // would give an empty array and not an error.
    const auto landing = [&] {
        return Storage::findOrCreateAssistantSectionArray(store, u"landing"_qs).items();
    };
    // Each new pair goes on top; a pair whose section is listed stays where it is, updated.
    EXPECT_EQ(sectionIds(landing()), (QStringList{u"b"_qs, u"a"_qs, u"a2"_qs}));
    EXPECT_EQ(AssistantSectionObject(landing().at(1)).type(), u"grid"_qs);

    // In contrast to the pairs above, a new section goes to the end here: c comes last, while b is
    // listed already and does not move.
    storage.updateAssistantSectionArray({section(u"c"_qs), section(u"b"_qs)}, u"landing"_qs, store,
                                        false);
    EXPECT_EQ(sectionIds(landing()), (QStringList{u"b"_qs, u"a"_qs, u"a2"_qs, u"c"_qs}));
    storage.updateAssistantSectionArray({section(u"d"_qs)}, u"search"_qs, store, false);
    // With true as the last argument the array is emptied first, so c is all that remains. The
    // count below shows that search still has its own array.
    storage.updateAssistantSectionArray({section(u"c"_qs)}, u"landing"_qs, store, true);
    EXPECT_EQ(sectionIds(landing()), (QStringList{u"c"_qs}));
    EXPECT_EQ(store->objects(u"AssistantSectionArrayObject"_qs).count(), 2);
}

TEST_F(StorageTest, AssistantSectionsAndRows) {
    EXPECT_FALSE(storage.lastAssistantSectionId(store));
    storage.updateAssistantSectionArray({section(u"a"_qs), section(u"b"_qs)}, u"landing"_qs, store,
                                        false);
    EXPECT_EQ(storage.lastAssistantSectionId(store), u"b"_qs);

    AssistantRowObject row;
    row.setId(u"r1"_qs);
    storage.appendAssistantRows(u"a"_qs, {row}, store);
    AssistantRowObject orphan;
    orphan.setId(u"r2"_qs);
    storage.appendAssistantRows(u"missing"_qs, {orphan}, store); // nothing to do
    EXPECT_EQ(AssistantSectionObject(*store->object(u"AssistantSectionObject"_qs, u"a"_qs))
                  .rows()
                  .count(),
              1);
    // A row whose section is missing is not stored on its own, and no error is raised for it
    // either.
    EXPECT_FALSE(store->object(u"AssistantRowObject"_qs, u"r2"_qs));

    storage.deleteAssistantSection(u"b"_qs, store);
    // An unknown section is passed over without an error, unlike an unknown item or feed in the
    // deletes above.
    storage.deleteAssistantSection(u"missing"_qs, store);
    // With b gone, the one before it becomes the last.
    EXPECT_EQ(storage.lastAssistantSectionId(store), u"a"_qs);
    storage.deleteAllAssistantSections(store);
    EXPECT_FALSE(storage.lastAssistantSectionId(store));
    EXPECT_TRUE(store->object(u"AssistantRowObject"_qs, u"r1"_qs)); // rows stay
}

TEST_F(StorageTest, DeleteAllObjectsEmptiesOnlyThatInstance) {
    const Store other = memoryStorage(u"assistant"_qs);
    storage.storeChannels({channelDecodable(1, u"One"_qs)}, store);
    storage.storeFeedItems(page({1}), u"home"_qs, u"1"_qs, false, store);
    storage.updateAssistantSectionArray({section(u"a"_qs)}, u"landing"_qs, store, false);
    // The same section id goes into both stores, so a deletion that reached beyond the given store
    // would be noticed.
    storage.updateAssistantSectionArray({section(u"a"_qs)}, u"landing"_qs, other, false);

    storage.deleteAllObjects(store);
    // Walks the list of record types instead of naming them, so a type added later is covered
    // without a change here.
    for (const objectdb::ObjectSchema& type : StoreRecordTypes::all())
        EXPECT_TRUE(store->objects(type.name()).isEmpty()) << type.name().toStdString();
    EXPECT_EQ(storage.lastAssistantSectionId(other), u"a"_qs);
}

/// The default configuration installed in a temporary container; the previous one is put
/// back afterwards.
class DefaultStoreTest : public testsupport::ContainerTest {
protected:
    // The call changes the default configuration of the whole process, not this Storage object, so
    // a temporary is enough.
    void SetUp() override { Storage().configureMigration(); }
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    // Initialised while the fixture is being built, before SetUp() installs the new default. Read
    // any later, it would save the replacement and TearDown() would restore nothing.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
};

TEST_F(DefaultStoreTest, OperationsWithoutAStoreUseTheFileInTheContainer) {
    const QString path = container.containerPath() + u"/default.objectdb"_qs;
    EXPECT_EQ(objectdb::Configuration::defaultConfiguration().filePath, path);
    // The number is written out, so a change of the schema version has to be made here too.
    EXPECT_EQ(objectdb::Configuration::defaultConfiguration().schemaVersion, 4u);

    Storage storage;
    // The calls below pass no store, so each has to find the default one itself; what one writes,
    // the next has to see.
    storage.storeChannels({channelDecodable(5, u"Five"_qs)});
    storage.storeFeedItems(page({1, 2}), u"channel-5"_qs, u"5"_qs, false);
    storage.updateFeedItem(2, std::nullopt, true, std::nullopt, std::nullopt);
    EXPECT_TRUE(QFile::exists(path));
    {
        const Store reopened = objectdb::Database::open();
        EXPECT_EQ(reopened->configuration().filePath, path);
        EXPECT_EQ(ChannelObject(*reopened->object(u"ChannelObject"_qs, 5)).items().count(), 2);
        // Item 2 went from a count of 0 to 1 with the like above, and reading it through a newly
        // opened store shows that the change was kept.
        EXPECT_EQ(FeedItemObject(*reopened->object(u"FeedItemObject"_qs, 2)).likesCount(), 1);
    }
    storage.deleteAllObjects();
    EXPECT_TRUE(objectdb::Database::open()->objects(u"FeedItemObject"_qs).isEmpty());
}

TEST_F(DefaultStoreTest, OrphansLeftInAnOlderFileAreDeletedWhenItIsOpened) {
    {
        // The older version's item type did not remember the items it took out of lists.
        std::vector<objectdb::ObjectSchema> olderTypes = StoreRecordTypes::all();
        const objectdb::ObjectSchema& item = FeedItemObject::schema();
        // Builds the item type from name, properties and key alone, leaving out whatever else
        // today's schema carries. It replaces the front entry, so the item type has to stay first
        // in StoreRecordTypes::all().
        olderTypes.front() =
            objectdb::ObjectSchema(item.name(), item.properties(), item.primaryKey());
        // Copies the default so that path and version stay the same and only the types differ; the
        // last open then meets this very file.
        objectdb::Configuration older = objectdb::Configuration::defaultConfiguration();
        older.objectTypes = olderTypes;
        const Store store = objectdb::Database::open(older);
        FeedSourceObject home = FeedSourceObject::findOrCreate(u"home"_qs, store);
        store->write([&] {
            for (int id : {1, 2, 3})
                home.items().append(FeedItemObject(id, "{}").object());
            // The argument is a position, not an id: position 2 is the third entry, item 3.
            home.items().remove(2);
            // Item 4 was never in a list, while item 3 was taken out of one. The clean-up has to
            // find both kinds.
            store->add(FeedItemObject(4, "{}").object());
        });
        // All four have to be there still; if the older types had already removed the orphans, the
        // final check would prove nothing.
        ASSERT_EQ(storedItemIds(store), (std::vector<qint64>{1, 2, 3, 4}));
    }
    // The older store is out of scope by now. This open uses the default configuration with
    // today's types, and items 3 and 4 go while the two that home lists stay.
    EXPECT_EQ(storedItemIds(objectdb::Database::open()), (std::vector<qint64>{1, 2}));
}

} // namespace
} // namespace ferrolin
