/*
 * Reads the payload of a video element, its video before its content members.
 */
#include "Models/VideoContentFeedItemDecodable.h"

namespace ferrolin {

std::shared_ptr<VideoContentFeedItemDecodable>
VideoContentFeedItemDecodable::decode(const coding::Decoder& decoder) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<VideoContentFeedItemDecodable> item(new VideoContentFeedItemDecodable);
    item->video = decoder.decode<VideoDecodable>(u"video"_qs);
    item->decodeContent(decoder);
    return item;
}

} // namespace ferrolin
