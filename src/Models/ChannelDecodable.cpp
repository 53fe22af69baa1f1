#include "Models/ChannelDecodable.h"

namespace ferrolin {

ChannelDecodable ChannelDecodable::decode(const coding::Decoder& decoder) {
    // Member by member in declaration order, so the first failure is the one reported.
    ChannelDecodable channel;
    channel.id = decoder.decode<StringlyTypedId>(u"id"_qs);
    channel.name = decoder.decode<QString>(u"name"_qs);
    channel.description = decoder.decode<QString>(u"description"_qs);
    channel.backgroundImage = decoder.decodeIfPresent<QUrl>(u"background_image_url"_qs);
    channel.lastPublishedAt = decoder.decodeIfPresent<QDateTime>(u"last_published_at"_qs);
    channel.followerCount = decoder.decode<qint64>(u"follower_count"_qs);
    channel.following = decoder.decode<bool>(u"following"_qs);
    channel.isDefault = decoder.decode<bool>(u"default"_qs);
    return channel;
}

} // namespace ferrolin
