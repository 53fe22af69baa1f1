// The writes, changes and deletions of stored feeds, channels and assistant records that
// feature code performs. Every operation runs synchronously on the calling thread, on the
// given store instance or, without one, on the store of the default configuration opened for
// the call. Errors of opening the store and of write transactions are thrown unchanged (a
// failed transaction applies nothing); missing records throw StorageError where an operation
// says so.
#pragma once

#include "Lib/BaseStorageProtocol.h"
#include "Models/AssistantRowObject.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Models/AssistantSectionObject.h"
#include "Models/ChannelDecodable.h"
#include "Models/FeedItemObject.h"
#include "Models/ItemWithJsonSource.h"

#include "platform/objectdb/Database.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class StorageProtocol : public BaseStorageProtocol {
public:
    using Store = std::shared_ptr<objectdb::Database>;

    /// Stores the program's channel list in response order (see storeChannelList).
    virtual void storeChannels(const std::vector<ChannelDecodable>& channels,
                               Store store = nullptr) = 0;

    /// Stores one page of a feed: finds or creates the feed's record, stores the items in it
    /// (replacing its items, or after them with `append`), then, with a channel id, makes the
    /// channel list exactly the feed's items. The steps are separate transactions: when the
    /// channel id is not a decimal integer or names no stored channel, StorageError
    /// channelIdNotFound is thrown with the page already stored in the feed.
    virtual void storeFeedItems(std::vector<FeedItemObject> items, const QString& feedSourceId,
                                const std::optional<QString>& channelId, bool append,
                                Store store = nullptr) = 0;
    /// The same for the decoded elements of a page, each with its own JSON.
    template <IdentifiedFeedItem Item>
    void storeFeedItems(const std::vector<ItemWithJsonSource<Item>>& items,
                        const QString& feedSourceId, const std::optional<QString>& channelId,
                        bool append, Store store = nullptr) {
        storeFeedItems(std::vector<FeedItemObject>(items.begin(), items.end()), feedSourceId,
                       channelId, append, std::move(store));
    }

    /// Sets the given flags of a stored item. The like count follows a change of `liked` by
    /// one and never drops below 0; a network is added to the shared ones once. Throws
    /// StorageError itemIdNotFound.
    virtual void updateFeedItem(qint64 itemId, std::optional<bool> viewed,
                                std::optional<bool> liked, std::optional<bool> bookmarked,
                                const std::optional<QString>& sharedSocialNetwork,
                                Store store = nullptr) = 0;

    /// Deletes a feed's record; its items stay. Throws StorageError feedSourceIdNotFound.
    virtual void deleteFeedSource(const QString& feedSourceId, Store store = nullptr) = 0;

    /// Adds the sections to the screen's section array (found or created), appending those it
    /// does not list yet; `clear` empties it first. Throws ObjectStoreError when the array is
    /// not managed by the store worked on.
    virtual void updateAssistantSectionArray(const std::vector<AssistantSectionObject>& sections,
                                             const QString& arrayId, Store store, bool clear) = 0;
    /// The same with pairs of sections, each new pair put at the top.
    virtual void writeAssistantSectionArray(
        const std::vector<AssistantSectionArrayObject::SectionPair>& sectionPairs,
        const QString& arrayId, Store store, bool clear) = 0;

    /// Deletes the section with that id; nothing when there is none.
    virtual void deleteAssistantSection(const QString& sectionId, Store store = nullptr) = 0;
    /// Appends the rows to the section with that id; nothing when there is none.
    virtual void appendAssistantRows(const QString& sectionId,
                                     const std::vector<AssistantRowObject>& rows,
                                     Store store = nullptr) = 0;
    /// The id of the last section in the store's own order; nothing when there is none.
    virtual std::optional<QString> lastAssistantSectionId(Store store = nullptr) = 0;
    /// Deletes every section (not their rows). A failure is logged, never reported.
    virtual void deleteAllAssistantSections(Store store = nullptr) = 0;
    /// Deletes the section array with that id (its sections stay); nothing when there is none.
    /// A failure is logged, never reported.
    virtual void deleteAssistantSectionArray(const QString& arrayId, const Store& store) = 0;
    /// Deletes, in one write, the section array with that id together with its sections,
    /// their rows and what only those rows showed (subjects, results and buttons that no other
    /// row lists); the other screens' records stay. A failure is logged, never reported.
    virtual void deleteAssistantConversation(const QString& arrayId, const Store& store) = 0;

    /// Deletes every record of `store`.
    virtual void deleteAllObjects(const Store& store) = 0;
    /// Deletes every record of the default store.
    virtual void deleteAllObjects() = 0;
};

} // namespace ferrolin
