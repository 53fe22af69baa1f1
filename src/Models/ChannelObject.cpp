/*
 * Defines the record's schema and the accessors whose values may be absent, and finds or watches
 * stored channels. A decoded channel becomes a record by way of the default constructor, which
 * supplies the schema, and then the setters. Lookups open the default store when they are given
 * none, and turn a store that fails to open into an empty result. Watching starts with such a
 * lookup, so only a channel that is already stored can be watched.
 */
#include "Models/ChannelObject.h"

#include "platform/foundation/Console.h"

namespace ferrolin {

using objectdb::Property;

// Built once, on the first call, and then shared. The accessors and Channel's record constructor
// use the same property names as plain text, so a rename has to be made in all of them.
const objectdb::ObjectSchema& ChannelObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::integer(u"id"_qs),
            Property::integer(u"index"_qs),
            Property::string(u"name"_qs),
            Property::string(u"channelDescription"_qs),
            Property::string(u"backgroundImagePath"_qs).nullable(),
            Property::date(u"lastPublishedAt"_qs).nullable(),
            Property::integer(u"followerCount"_qs),
            Property::boolean(u"following"_qs),
            Property::boolean(u"default"_qs),
            Property::list(u"items"_qs, u"FeedItemObject"_qs),
        },
        u"id"_qs);
    return schema;
}

ChannelObject::ChannelObject() : ChannelObject(objectdb::Object(schema())) {}

ChannelObject::ChannelObject(const ChannelDecodable& channel, qint64 index) : ChannelObject() {
    setId(channel.id.intValue);
    setName(channel.name);
    setChannelDescription(channel.description);
    // Full encoding writes a space in the path as %20, for example. Channel parses this text back
    // into a URL.
    if (channel.backgroundImage)
        setBackgroundImagePath(channel.backgroundImage->toString(QUrl::FullyEncoded));
    setLastPublishedAt(channel.lastPublishedAt);
    setFollowerCount(channel.followerCount);
    setFollowing(channel.following);
    setDefault(channel.isDefault);
    setIndex(index);
}

ChannelObject::ChannelObject(objectdb::Object object) : RecordObject(std::move(object), typeName) {}

std::optional<QString> ChannelObject::backgroundImagePath() const {
    const QVariant value = object_.value(u"backgroundImagePath"_qs);
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

void ChannelObject::setBackgroundImagePath(const std::optional<QString>& path) {
    // An empty QVariant stands for null, which the getter reads back as no path.
    object_.setValue(u"backgroundImagePath"_qs, path ? QVariant(*path) : QVariant());
}

std::optional<QDateTime> ChannelObject::lastPublishedAt() const {
    const QVariant value = object_.value(u"lastPublishedAt"_qs);
    if (value.isNull())
        return std::nullopt;
    return value.toDateTime();
}

void ChannelObject::setLastPublishedAt(const std::optional<QDateTime>& date) {
    object_.setValue(u"lastPublishedAt"_qs, date ? QVariant(*date) : QVariant());
}

// Failures derived from std::exception end here as a console line and null, so callers test the
// pointer and need no handler of their own.
std::shared_ptr<objectdb::Database> ChannelObject::openDefaultStore() {
    try {
        return objectdb::Database::open();
    } catch (const std::exception& error) {
        foundation::Console::printLine(u"Fetching the object store failed: "_qs +
                                       QString::fromUtf8(error.what()));
        return nullptr;
    }
}

std::optional<ChannelObject>
ChannelObject::channelObject(qint64 id, const std::shared_ptr<objectdb::Database>& store) {
    // A store passed in is used as it is; the default one is opened only without it.
    const std::shared_ptr<objectdb::Database> database = store ? store : openDefaultStore();
    if (!database)
        return std::nullopt;
    const std::optional<objectdb::Object> stored =
        database->object(QString::fromLatin1(typeName), id);
    if (!stored)
        return std::nullopt;
    return ChannelObject(*stored);
}

std::optional<objectdb::NotificationToken>
ChannelObject::observeChanges(qint64 id, std::function<void()> changed) {
    // The lookup is made without a store, so the watch is set on a record of the default store.
    const std::optional<ChannelObject> channel = channelObject(id);
    if (!channel)
        return std::nullopt;
    const objectdb::Object record = channel->object();
    // The store stays open for as long as the watch lasts.
    const std::shared_ptr<objectdb::Database> store = record.database();
    // The callback owns copies of the record and the store and takes over the function, so it does
    // not depend on this call's locals.
    return record.observe(
        [record, store, changed = std::move(changed)](const objectdb::ObjectChange& change) {
            // Other kinds of change are dropped here, and a record that is already invalidated by
            // the time the notice runs does not reach the caller either.
            if (change.kind == objectdb::ObjectChange::Kind::Changed && !record.isInvalidated())
                changed();
        });
}

} // namespace ferrolin
