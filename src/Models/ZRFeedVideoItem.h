// The card model of a video element, for content videos and the welcome video alike: a
// content item with the video's address, embed HTML, duration text and source kind, read from
// the element's nested "video" object (an absent one reads as empty).
#pragma once

#include "Models/ZRFeedContentItem.h"

#include <QUrl>

#include <optional>

namespace ferrolin {

class ZRFeedVideoItem : public ZRFeedContentItem {
public:
    explicit ZRFeedVideoItem(const QJsonObject& json);

    /// A content video without embed HTML plays in the app's own player; a welcome video
    /// never does.
    virtual bool isNativeVideo() const;

    /// From the video's "url", the key the stored generation reads too.
    std::optional<QUrl> videoUrl;
    /// An empty text counts as present.
    std::optional<QString> embedHtml;
    /// As sent; not parsed as a time.
    QString duration;
    QString videoSourceType;
};

} // namespace ferrolin
