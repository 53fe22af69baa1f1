/*
 * Reads a video from its JSON members: duration and source type are required, while the address
 * and the embed code may be absent.
 */
#include "Models/VideoDecodable.h"

namespace ferrolin {

VideoDecodable VideoDecodable::decode(const coding::Decoder& decoder) {
    VideoDecodable video;
    video.videoUrl = decoder.decodeIfPresent<QUrl>(u"url"_qs);
    video.duration = decoder.decode<QString>(u"duration"_qs);
    video.embededHtml = decoder.decodeIfPresent<QString>(u"embed_html"_qs);
    video.sourceType = decoder.decode<QString>(u"source_type"_qs);
    return video;
}

} // namespace ferrolin
