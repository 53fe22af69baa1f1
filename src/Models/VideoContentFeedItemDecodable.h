// The payload of a "content_video" element: the content payload and its video, which is read
// first.
#pragma once

#include "Models/ContentFeedItemDecodable.h"
#include "Models/VideoDecodable.h"

namespace ferrolin {

class VideoContentFeedItemDecodable : public ContentFeedItemDecodable {
public:
    static std::shared_ptr<VideoContentFeedItemDecodable> decode(const coding::Decoder& decoder);

    QString typeName() const override { return u"VideoContentFeedItemDecodable"_qs; }

    VideoDecodable video;

private:
    VideoContentFeedItemDecodable() = default;
};

} // namespace ferrolin
