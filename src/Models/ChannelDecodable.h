// A content channel as the service sends it, inside a channel list or a follow answer:
//     {"id": "42", "name": "News", "description": "", "background_image_url": "https://...",
//      "last_published_at": "2019-03-07T13:05:00Z", "follower_count": 3,
//      "following": true, "default": false}
//
// Reading is strict: every member but the image and the date is required, each with its own
// JSON type ("id" is text holding a decimal integer, never a number). A present image must be
// a valid URL (the empty text is not) and a present date must be in the service's format; null
// or a missing member gives none. Unknown members are ignored. Only ever decoded, never
// encoded: it becomes a stored ChannelObject.
#pragma once

#include "Models/StringlyTypedId.h"
#include "platform/coding/Decoder.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct ChannelDecodable {
    StringlyTypedId id;
    QString name;
    QString description;
    std::optional<QUrl> backgroundImage;
    std::optional<QDateTime> lastPublishedAt;
    qint64 followerCount = 0;
    /// Whether the signed-in member follows the channel.
    bool following = false;
    /// Whether it is the program's default channel.
    bool isDefault = false;

    static ChannelDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
