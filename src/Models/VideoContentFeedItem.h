// The typed model of a video element: a content model with the video it plays.
#pragma once

#include "Models/ContentFeedItem.h"
#include "Models/VideoContentFeedItemDecodable.h"

namespace ferrolin {

class VideoContentFeedItem : public ContentFeedItem {
public:
    /// Throws ModelError when the element's payload is not a video payload.
    VideoContentFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item);

    std::optional<QUrl> videoUrl;
    /// As the service writes it, e.g. "2:45".
    QString duration;
    std::optional<QString> embededHtml;
    /// Where the video is hosted; named apart from the content's own `sourceType`, the kind of
    /// the content's source.
    QString videoSourceType;

private:
    VideoContentFeedItem(const FeedItemObject& object,
                         const VideoContentFeedItemDecodable& payload);
};

} // namespace ferrolin
