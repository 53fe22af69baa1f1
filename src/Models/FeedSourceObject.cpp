#include "Models/FeedSourceObject.h"

#include "Models/ObjectStoreError.h"

#include <optional>
#include <unordered_set>

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& FeedSourceObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::list(u"items"_qs, u"FeedItemObject"_qs),
        },
        primaryKey());
    return schema;
}

FeedSourceObject::FeedSourceObject() : FeedSourceObject(objectdb::Object(schema())) {}

FeedSourceObject::FeedSourceObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

FeedSourceObject FeedSourceObject::findOrCreate(const QString& feedSourceId,
                                                const std::shared_ptr<objectdb::Database>& store) {
    const QString type = QString::fromLatin1(typeName);
    if (const auto stored = store->object(type, feedSourceId))
        return FeedSourceObject(*stored);
    // Another thread's instance may create the record between the look and the write (a page
    // stored off the main thread while a screen opens on the feed): the write looks again.
    std::optional<FeedSourceObject> found;
    store->write([&] {
        if (const auto stored = store->object(type, feedSourceId)) {
            found.emplace(*stored);
            return;
        }
        FeedSourceObject created;
        created.setId(feedSourceId);
        store->add(created.object());
        found.emplace(std::move(created));
    });
    return std::move(*found);
}

void FeedSourceObject::replaceItems(std::vector<FeedItemObject> items, bool append,
                                    const std::shared_ptr<objectdb::Database>& store) {
    if (!isManagedBy(*store))
        throw ObjectStoreError(ObjectStoreError::Kind::invalidStore);
    store->write([&] {
        for (const FeedItemObject& item : items)
            store->addOrUpdate(item.object());
        objectdb::List list = this->items();
        // Each record is looked up in a set of the records listed so far, so storing a page
        // costs time in line with its length and the list's, whatever either holds; the list
        // is read once and appended to once, a few statements whatever its length.
        std::unordered_set<qint64> listed;
        if (append) {
            for (const objectdb::Object& record : list.toVector())
                listed.insert(record.recordId());
        } else {
            list.removeAll();
        }
        std::vector<objectdb::Object> added;
        for (const FeedItemObject& item : items) {
            if (listed.insert(item.object().recordId()).second)
                added.push_back(item.object());
        }
        if (!added.empty())
            list.append(added);
        FeedItemObject::deleteUnlisted(*store);
    });
}

} // namespace ferrolin
