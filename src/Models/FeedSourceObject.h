// The stored record of one feed (a home feed tab, a channel's feed, bookmarks, posts, a
// summary, search results): the feed's identifier and its items in display order.
//
// There is at most one record per identifier. Its items are shared with other feeds and
// channels; deleting the record leaves them stored.
#pragma once

#include "Models/FeedItemObject.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/List.h"

#include <QString>

#include <memory>
#include <vector>

namespace ferrolin {

class FeedSourceObject : public RecordObject {
public:
    static constexpr const char* typeName = "FeedSourceObject";
    static const objectdb::ObjectSchema& schema();
    static QString primaryKey() { return u"id"_qs; }

    /// A new unmanaged record: the empty identifier and no items.
    FeedSourceObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit FeedSourceObject(objectdb::Object object);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    /// The feed's items (FeedItemObject records), in display order.
    objectdb::List items() const { return object_.list(u"items"_qs); }

    /// The stored record with `feedSourceId`, or a new one with that id added to `store` in
    /// its own write transaction. Throws the store's errors.
    static FeedSourceObject findOrCreate(const QString& feedSourceId,
                                         const std::shared_ptr<objectdb::Database>& store);

    /// Stores a page of item records in one write transaction of `store`: adds them (a stored
    /// item with the same id is overwritten), empties `items` first unless `append`, appends
    /// each item that `items` does not hold yet in page order, and deletes the items that no
    /// feed and no channel lists any more. Throws ObjectStoreError when this record is not
    /// managed by `store`, and the store's errors.
    void replaceItems(std::vector<FeedItemObject> items, bool append,
                      const std::shared_ptr<objectdb::Database>& store);
    template <IdentifiedFeedItem Item>
    void replaceItems(const std::vector<ItemWithJsonSource<Item>>& items, bool append,
                      const std::shared_ptr<objectdb::Database>& store) {
        replaceItems(std::vector<FeedItemObject>(items.begin(), items.end()), append, store);
    }
};

} // namespace ferrolin
