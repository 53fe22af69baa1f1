// The payload of a "content_message" element: the content payload and the border colour of its
// card, read first from the required text "border_color" ("#1A2B3C"; a text without
// hexadecimal digits is black).
#pragma once

#include "Models/ContentFeedItemDecodable.h"

namespace ferrolin {

class MessageContentFeedItemDecodable : public ContentFeedItemDecodable {
public:
    static std::shared_ptr<MessageContentFeedItemDecodable> decode(const coding::Decoder& decoder);

    QString typeName() const override { return u"MessageContentFeedItemDecodable"_qs; }

    /// The colour as read, 0xRRGGBB (bits above the lowest 24 may be set).
    quint64 borderColor = 0;

private:
    MessageContentFeedItemDecodable() = default;
};

} // namespace ferrolin
