// The payload of a "content_message" element: the content payload and the border colour of its
// card, read first from the required text "border_color" ("#1A2B3C"; a text without
// hexadecimal digits is black).
#pragma once

#include "Models/ContentFeedItemDecodable.h"
#include "platform/ui/Color.h"

namespace ferrolin {

class MessageContentFeedItemDecodable : public ContentFeedItemDecodable {
public:
    static std::shared_ptr<MessageContentFeedItemDecodable> decode(const coding::Decoder& decoder);

    QString typeName() const override { return u"MessageContentFeedItemDecodable"_qs; }

    /// Opaque; only the lowest 24 bits of the text's value count.
    ui::Color borderColor;

private:
    MessageContentFeedItemDecodable() = default;
};

} // namespace ferrolin
