#include "Models/Channel.h"

#include "Extensions/AppLog.h"
#include "Models/ChannelObject.h"
#include "platform/objectdb/Predicate.h"

#include "platform/foundation/URLHelpers.h"
#include <exception>

namespace ferrolin {

Channel::Channel(qint64 id, qint64 index, const QString& name, const QString& description,
                 const std::optional<QUrl>& backgroundImage,
                 const std::optional<QDateTime>& lastPublishedAt, bool following, bool isDefault,
                 qint64 followerCount)
    : id(id), index(index), name(name), description(description), backgroundImage(backgroundImage),
      lastPublishedAt(lastPublishedAt), following(following), isDefault(isDefault),
      followerCount(followerCount) {}

Channel::Channel(const ChannelObject& object)
    : id(object.id()), index(object.index()), name(object.name()),
      description(object.channelDescription()), lastPublishedAt(object.lastPublishedAt()),
      following(object.following()), isDefault(object.isDefault()),
      followerCount(object.followerCount()) {
    if (const std::optional<QString> path = object.backgroundImagePath())
        backgroundImage = foundation::URLHelpers::url(*path);
}

std::optional<Channel> Channel::channel(qint64 id) {
    const std::optional<ChannelObject> stored = ChannelObject::channelObject(id);
    if (!stored)
        return std::nullopt;
    return Channel(*stored);
}

std::optional<Channel> Channel::defaultChannel() {
    std::shared_ptr<objectdb::Database> store;
    try {
        store = objectdb::Database::open();
    } catch (const std::exception& error) {
        qCWarning(appLog, "Fetching the object store failed: %s", error.what());
        return std::nullopt;
    }
    const std::optional<objectdb::Object> first =
        store->objects(QString::fromLatin1(ChannelObject::typeName))
            .filter(objectdb::Predicate::equal(u"default"_qs, true))
            .first();
    if (!first)
        return std::nullopt;
    return Channel(ChannelObject(*first));
}

} // namespace ferrolin
