/*
 * Builds the video model in two steps: the public constructor narrows the payload to a video
 * payload, and the private one copies its fields.
 */
#include "Models/VideoContentFeedItem.h"

#include "Models/ExpectedPayload.h"

namespace ferrolin {

// The payload is checked while the argument is evaluated, so a wrong one throws before the base is
// built.
VideoContentFeedItem::VideoContentFeedItem(const FeedItemObject& object,
                                           const AnyFeedItemDecodable& item)
    : VideoContentFeedItem(object, expectedPayload<VideoContentFeedItemDecodable>(
                                       item, u"VideoContentFeedItemDecodable"_qs)) {}

VideoContentFeedItem::VideoContentFeedItem(const FeedItemObject& object,
                                           const VideoContentFeedItemDecodable& payload)
    : ContentFeedItem(object, static_cast<const ContentFeedItemDecodable&>(payload)),
      videoUrl(payload.video.videoUrl), duration(payload.video.duration),
      embededHtml(payload.video.embededHtml), videoSourceType(payload.video.sourceType) {}

} // namespace ferrolin
