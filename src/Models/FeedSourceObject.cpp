#include "Models/FeedSourceObject.h"

#include "Models/ObjectStoreError.h"

#include <algorithm>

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
    if (const auto stored = store->object(QString::fromLatin1(typeName), feedSourceId))
        return FeedSourceObject(*stored);
    FeedSourceObject created;
    created.setId(feedSourceId);
    store->write([&] { store->add(created.object()); });
    return created;
}

void FeedSourceObject::replaceItems(std::vector<FeedItemObject> items, bool append,
                                    const std::shared_ptr<objectdb::Database>& store) {
    if (!isManagedBy(*store))
        throw ObjectStoreError(ObjectStoreError::Kind::invalidStore);
    store->write([&] {
        for (const FeedItemObject& item : items)
            store->addOrUpdate(item.object());
        objectdb::List list = this->items();
        std::vector<objectdb::Object> listed;
        if (append)
            listed = list.toVector();
        else
            list.removeAll();
        // The list is read once and appended to once, so a page costs a few statements
        // whatever the length of the list.
        std::vector<objectdb::Object> added;
        const auto holds = [](const std::vector<objectdb::Object>& records,
                              const objectdb::Object& record) {
            return std::any_of(records.begin(), records.end(), [&](const objectdb::Object& held) {
                return held.isSameObject(record);
            });
        };
        for (const FeedItemObject& item : items) {
            if (!holds(listed, item.object()) && !holds(added, item.object()))
                added.push_back(item.object());
        }
        if (!added.empty())
            list.append(added);
        FeedItemObject::deleteUnlisted(*store);
    });
}

} // namespace ferrolin
