/*
 * Changes and deletes stored feeds, channels and assistant records in the object database.
 * Operations that may be called without a store settle it first through storeOrDefault and then
 * keep to that one instance. The update operations look their record up, or create it, and make
 * their changes in a write block, so that what one block does is applied together or not at all.
 * StorageError marks a missing record where the caller must know of it, while some deletions of
 * assistant records log database errors instead of throwing them. Nothing is remembered between
 * calls.
 */
#include "Lib/Storage.h"

#include "Extensions/AppLog.h"
#include "Lib/StorageError.h"
#include "Lib/StoreChannelList.h"
#include "Models/AssistantButtonObject.h"
#include "Models/AssistantSearchResultObject.h"
#include "Models/ChannelObject.h"
#include "Models/FeedSourceObject.h"
#include "Models/ObjectStoreError.h"
#include "Models/StringlyTypedId.h"

#include "platform/foundation/Console.h"
#include "platform/objectdb/Configuration.h"

#include <QElapsedTimer>
#include <algorithm>

namespace ferrolin {

namespace {

QString type(const char* typeName) {
    return QString::fromLatin1(typeName);
}

} // namespace

Storage& Storage::shared() {
    // Never released, so that nothing of the process's end reaches a facade already gone. Its
    // making names the file of the store's default configuration ("null" without a file).
    static Storage& storage = []() -> Storage& {
        // The lambda is the initialiser of a function-local static, so it runs once even when
        // several threads make the first call together, and the store file is printed once per
        // process.
        auto* made = new Storage();
        foundation::Console::printLine(u"Object store file: "_qs + defaultFileURL());
        return *made;
    }();
    return storage;
}

Storage::Store Storage::storeOrDefault(Store store) {
    // The default store is opened only when none is given; an error of opening it passes to the
    // caller.
    return store ? store : objectdb::Database::open();
}

void Storage::storeChannels(const std::vector<ChannelDecodable>& channels, Store store) {
    // The temporary pointer lives until the end of this statement, so a store opened just for the
    // call stays open while storeChannelList works on the plain reference.
    storeChannelList(channels, *storeOrDefault(std::move(store)));
}

void Storage::storeFeedItems(std::vector<FeedItemObject> items, const QString& feedSourceId,
                             const std::optional<QString>& channelId, bool append, Store store) {
    // Settled once, so that the feed's record, the channel lookup and the last write all work on
    // the same store instance.
    store = storeOrDefault(std::move(store));
    FeedSourceObject feedSource = FeedSourceObject::findOrCreate(feedSourceId, store);
    // The items are moved away here, so the step for the channel reads them back from the feed's
    // record.
    feedSource.replaceItems(std::move(items), append, store);
    if (!channelId)
        return;
    const std::optional<qint64> id = StringlyTypedId::parse(*channelId);
    if (!id)
        throw StorageError(StorageError::Kind::channelIdNotFound);
    const std::optional<objectdb::Object> channel =
        store->object(type(ChannelObject::typeName), *id);
    if (!channel)
        throw StorageError(StorageError::Kind::channelIdNotFound);
    // The channel's earlier items that the feed does not hold may be orphans now; the page
    // store ends with no orphan left, as its first step does.
    store->write([&] {
        // The channel receives the whole feed, not just this page: when 10 new items are appended
        // to a feed of 20, the channel lists 30. The sweep has to follow, because the items
        // dropped from the channel count as listed until this line has run.
        ChannelObject(*channel).items().replaceAll(feedSource.items().toVector());
        FeedItemObject::deleteUnlisted(*store);
    });
}

void Storage::updateFeedItem(qint64 itemId, std::optional<bool> viewed, std::optional<bool> liked,
                             std::optional<bool> bookmarked,
                             const std::optional<QString>& sharedSocialNetwork, Store store) {
    store = storeOrDefault(std::move(store));
    // Looked up before the write, so an unknown id throws without starting a transaction.
    const std::optional<objectdb::Object> found =
        store->object(type(FeedItemObject::typeName), itemId);
    if (!found)
        throw StorageError(StorageError::Kind::itemIdNotFound);
    FeedItemObject item(*found);
    // The given fields change in one transaction, so a like is not stored without its count. An
    // argument without a value leaves its field as it is.
    store->write([&] {
        if (viewed)
            item.setViewed(*viewed);
        // Only a change of the flag moves the count, so repeating a like or an unlike (a
        // second tap, a retried request) cannot drift it; it never counts below nobody.
        if (liked && *liked != item.liked()) {
            // The flag is compared before it is set. With liked false and a count of 4, a like
            // gives 5 and a second like is skipped by the condition; an unlike at a count of 0
            // gives max(0, -1), which is 0.
            item.setLiked(*liked);
            item.setLikesCount(std::max<qint64>(0, item.likesCount() + (*liked ? 1 : -1)));
        }
        if (bookmarked)
            item.setBookmarked(*bookmarked);
        if (sharedSocialNetwork && !item.sharedSocialNetworks().contains(*sharedSocialNetwork))
            item.sharedSocialNetworks().append(*sharedSocialNetwork);
    });
}

void Storage::deleteFeedSource(const QString& feedSourceId, Store store) {
    store = storeOrDefault(std::move(store));
    const std::optional<objectdb::Object> found =
        store->object(type(FeedSourceObject::typeName), feedSourceId);
    if (!found)
        throw StorageError(StorageError::Kind::feedSourceIdNotFound);
    // Only the feed's own record is handed to the store; items that nothing else lists are not
    // swept here.
    store->write([&] { store->deleteObject(*found); });
}

void Storage::deleteFeedItem(qint64 itemId, Store store) {
    store = storeOrDefault(std::move(store));
    const std::optional<objectdb::Object> found =
        store->object(type(FeedItemObject::typeName), itemId);
    if (!found)
        throw StorageError(StorageError::Kind::itemIdNotFound);
    store->write([&] { store->deleteObject(*found); });
}

void Storage::updateChannel(const ChannelDecodable& channel, Store store) {
    store = storeOrDefault(std::move(store));
    const std::optional<objectdb::Object> found =
        store->object(type(ChannelObject::typeName), channel.id.intValue);
    if (!found)
        throw StorageError(StorageError::Kind::channelIdNotFound);
    const ChannelObject stored(*found);
    // The new value takes over the stored index and, on the next line, the stored items. Both must
    // be copied before the write, since storing a channel under the same id overwrites the old
    // record together with its item list.
    ChannelObject replacement(channel, stored.index());
    replacement.items().append(stored.items().toVector());
    store->write([&] { store->addOrUpdate(replacement.object()); });
}

// Returns the stored array or adds an empty one under the id. Adding opens a write transaction of
// its own, so the callers here use it before they begin theirs; the array therefore stays stored
// even if the caller's write fails afterwards.
AssistantSectionArrayObject Storage::findOrCreateAssistantSectionArray(const Store& store,
                                                                       const QString& arrayId) {
    if (const auto stored = store->object(type(AssistantSectionArrayObject::typeName), arrayId))
        return AssistantSectionArrayObject(*stored);
    AssistantSectionArrayObject created;
    // The id is set before the record is added, as it is the key by which the next call finds the
    // array.
    created.setId(arrayId);
    store->write([&] { store->add(created.object()); });
    return created;
}

AssistantSectionArrayObject Storage::sectionArrayIn(const Store& store, const QString& arrayId) {
    AssistantSectionArrayObject array = findOrCreateAssistantSectionArray(store, arrayId);
    // The callers change the array inside a write of this store, so an array that belongs to
    // another instance is refused before that write begins.
    if (!array.isManagedBy(*store))
        throw ObjectStoreError(ObjectStoreError::Kind::invalidStore);
    return array;
}

void Storage::updateAssistantSectionArray(const std::vector<AssistantSectionObject>& sections,
                                          const QString& arrayId, Store store, bool clear) {
    store = storeOrDefault(std::move(store));
    AssistantSectionArrayObject array = sectionArrayIn(store, arrayId);
    // Emptying the array and adding the sections share one transaction, so a failure in between
    // leaves the earlier list in place.
    store->write([&] { array.addSections(sections, clear, *store); });
}

// Stores a long list of sections in slices. The caller passes each result as the next `from`: with
// 10 sections and a budget used up by the fourth, the first call returns 4 and the second starts
// with the fifth. Until the slice that reaches the end, the records are stored but not yet listed
// in the array. Stop once the end is returned, because a call that starts there goes straight to
// the listing step again.
size_t Storage::addAssistantSectionsWithin(const std::vector<AssistantSectionObject>& sections,
                                           size_t from, const QString& arrayId, Store store,
                                           std::chrono::milliseconds budget) {
    store = storeOrDefault(std::move(store));
    AssistantSectionArrayObject array = sectionArrayIn(store, arrayId);
    size_t next = from;
    QElapsedTimer clock;
    // Started outside the write, so time spent on getting into the transaction counts towards the
    // budget too.
    clock.start();
    store->write([&] {
        // Counted anew in each attempt: a failed write keeps nothing of it.
        next = from;
        while (next < sections.size()) {
            // The time is checked after the section is added, so even a budget of zero stores one
            // section and a series of calls comes to its end.
            store->addOrUpdate(sections[next++].object());
            if (clock.elapsed() >= budget.count())
                break;
        }
        // Listed together, the sections reach the array's observers as one change.
        if (next == sections.size())
            array.listSections(sections);
    });
    return next;
}

void Storage::writeAssistantSectionArray(
    const std::vector<AssistantSectionArrayObject::SectionPair>& sectionPairs,
    const QString& arrayId, Store store, bool clear) {
    store = storeOrDefault(std::move(store));
    AssistantSectionArrayObject array = sectionArrayIn(store, arrayId);
    store->write([&] { array.addSectionPairs(sectionPairs, clear, *store); });
}

void Storage::deleteAssistantSection(const QString& sectionId, Store store) {
    store = storeOrDefault(std::move(store));
    store->write([&] {
        // Found and deleted in the same transaction; an unknown id leaves the write with nothing
        // to do.
        if (const auto found = store->object(type(AssistantSectionObject::typeName), sectionId))
            store->deleteObject(*found);
    });
}

void Storage::appendAssistantRows(const QString& sectionId,
                                  const std::vector<AssistantRowObject>& rows, Store store) {
    store = storeOrDefault(std::move(store));
    store->write([&] {
        const auto found = store->object(type(AssistantSectionObject::typeName), sectionId);
        if (!found)
            return;
        // The list belongs to the stored section, so appending to it changes the record directly
        // and needs the write around it.
        objectdb::List list = AssistantSectionObject(*found).rows();
        for (const AssistantRowObject& row : rows)
            list.append(row.object());
    });
}

std::optional<QString> Storage::lastAssistantSectionId(Store store) {
    store = storeOrDefault(std::move(store));
    const std::optional<objectdb::Object> last =
        store->objects(type(AssistantSectionObject::typeName)).last();
    if (!last)
        return std::nullopt;
    return AssistantSectionObject(*last).id();
}

void Storage::deleteAllAssistantSections(Store store) {
    // Opening the default store is inside the try as well, so a store that cannot be opened is
    // logged like a failed deletion. Exceptions of other types still reach the caller.
    try {
        store = storeOrDefault(std::move(store));
        store->write(
            [&] { store->deleteObjects(store->objects(type(AssistantSectionObject::typeName))); });
    } catch (const objectdb::DatabaseError& error) {
        qCWarning(appLog, "The assistant sections could not be deleted: %s",
                  qPrintable(error.message()));
    }
}

void Storage::deleteAssistantSectionArray(const QString& arrayId, const Store& store) {
    try {
        const auto found = store->object(type(AssistantSectionArrayObject::typeName), arrayId);
        if (!found)
            return;
        store->write([&] { store->deleteObject(*found); });
    } catch (const objectdb::DatabaseError& error) {
        foundation::Console::printLine(error.message());
    }
}

void Storage::deleteAssistantConversation(const QString& arrayId, const Store& store) {
    try {
        const auto found = store->object(type(AssistantSectionArrayObject::typeName), arrayId);
        if (!found)
            return;
        store->write([&] {
            // Everything is collected first and deleted afterwards, because the walk from array to
            // sections to rows to subjects needs each list intact until it has been read.
            std::vector<objectdb::Object> doomed;
            for (const objectdb::Object& section :
                 AssistantSectionArrayObject(*found).items().toVector()) {
                for (const objectdb::Object& row :
                     AssistantSectionObject(section).rows().toVector()) {
                    if (const auto subject = AssistantRowObject(row).subject())
                        doomed.push_back(subject->object());
                    doomed.push_back(row);
                }
                doomed.push_back(section);
            }
            doomed.push_back(*found);
            // Must come before the two sweeps: as long as the rows exist they still list their
            // results and buttons, which would then be kept.
            store->deleteObjects(doomed);
            // Results and buttons belong to rows only; those no remaining row lists go too.
            store->deleteUnlisted(type(AssistantSearchResultObject::typeName));
            store->deleteUnlisted(type(AssistantButtonObject::typeName));
        });
    } catch (const objectdb::DatabaseError& error) {
        foundation::Console::printLine(error.message());
    }
}

void Storage::deleteAllObjects(const Store& store) {
    store->write([&] { store->deleteAll(); });
}

void Storage::deleteAllObjects() {
    deleteAllObjects(objectdb::Database::open());
}

} // namespace ferrolin
