/*
 * Builds plain Channel values from stored records, so that callers hold no record once a lookup
 * returns. Lookups by id find the record through ChannelObject and copy its fields out in the
 * record constructor; the lookup of one id is the batch lookup with a single entry. The default
 * channel is found by a query on the stored flag instead. A store that cannot be opened gives an
 * empty result.
 */
#include "Models/Channel.h"

#include "Models/ChannelObject.h"
#include "platform/objectdb/Predicate.h"

#include "platform/foundation/URLHelpers.h"
#include <unordered_set>

namespace ferrolin {

Channel::Channel(qint64 id, qint64 index, const QString& name, const QString& description,
                 const std::optional<QUrl>& backgroundImage,
                 const std::optional<QDateTime>& lastPublishedAt, bool following, bool isDefault,
                 qint64 followerCount)
    : id(id), index(index), name(name), description(description), backgroundImage(backgroundImage),
      lastPublishedAt(lastPublishedAt), following(following), isDefault(isDefault),
      followerCount(followerCount) {}

Channel::Channel(const ChannelObject& object) {
    // One statement for every field (the record's property names), not one per field.
    const QHash<QString, QVariant> fields = object.object().values();
    // A key missing from the hash gives an empty QVariant, which turns into 0, false or empty text
    // without an error, so a property renamed in the schema must be renamed here too.
    id = fields.value(u"id"_qs).toLongLong();
    index = fields.value(u"index"_qs).toLongLong();
    name = fields.value(u"name"_qs).toString();
    description = fields.value(u"channelDescription"_qs).toString();
    if (const QVariant path = fields.value(u"backgroundImagePath"_qs); !path.isNull())
        backgroundImage = foundation::URLHelpers::url(path.toString());
    if (const QVariant date = fields.value(u"lastPublishedAt"_qs); !date.isNull())
        lastPublishedAt = date.toDateTime();
    following = fields.value(u"following"_qs).toBool();
    isDefault = fields.value(u"default"_qs).toBool();
    followerCount = fields.value(u"followerCount"_qs).toLongLong();
}

std::optional<Channel> Channel::channel(qint64 id) {
    std::unordered_map<qint64, Channel> found = channels({id});
    if (found.empty())
        return std::nullopt;
    // One id was asked for, so the first entry is the only one.
    return std::move(found.begin()->second);
}

std::unordered_map<qint64, Channel> Channel::channels(const std::vector<qint64>& ids) {
    std::unordered_map<qint64, Channel> found;
    if (ids.empty())
        return found;
    const std::shared_ptr<objectdb::Database> store = ChannelObject::openDefaultStore();
    if (!store)
        return found;
    std::unordered_set<qint64> looked;
    // Passing the open store on keeps channelObject from opening the default one again for each
    // id.
    store->read([&] {
        for (qint64 id : ids) {
            // For the ids 7, 7, 9 the second 7 is skipped even when the first found no record,
            // which a check of the result map alone would miss.
            if (!looked.insert(id).second)
                continue;
            if (const std::optional<ChannelObject> stored = ChannelObject::channelObject(id, store))
                found.emplace(id, Channel(*stored));
        }
    });
    return found;
}

std::optional<Channel> Channel::defaultChannel() {
    const std::shared_ptr<objectdb::Database> store = ChannelObject::openDefaultStore();
    if (!store)
        return std::nullopt;
    const std::optional<objectdb::Object> first =
        store->objects(QString::fromLatin1(ChannelObject::typeName))
            .filter(objectdb::Predicate::equal(u"default"_qs, true))
            .first();
    if (!first)
        return std::nullopt;
    return Channel(ChannelObject(*first));
}

} // namespace ferrolin
