#include "Models/Channel.h"

#include "Models/ChannelObject.h"
#include "platform/foundation/URLHelpers.h"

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

} // namespace ferrolin
