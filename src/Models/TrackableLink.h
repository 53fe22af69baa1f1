// The trackable link the service makes when a member shares a content item: a short link to
// share and the item's own address made unique for this share.
//
// Only the first entry of "trackable_links" counts. A link exists whenever that entry does, even
// when neither address can be read; users check the address they need.
#pragma once

#include <QJsonObject>
#include <QUrl>

#include <optional>

namespace ferrolin {

class TrackableLink {
public:
    virtual ~TrackableLink() = default;

    /// The link of a response body, or nothing when "trackable_links" is missing, empty or not
    /// an array of objects.
    static std::optional<TrackableLink> fromJSON(const QJsonObject& json);

    std::optional<QUrl> shortURL;
    std::optional<QUrl> uniquifiedOriginalURL;
};

} // namespace ferrolin
