// The typed model of a message element: a content model with the border colour of its card.
#pragma once

#include "Models/ContentFeedItem.h"
#include "Models/MessageContentFeedItemDecodable.h"

namespace ferrolin {

class MessageContentFeedItem : public ContentFeedItem {
public:
    /// Throws ModelError when the element's payload is not a message payload.
    MessageContentFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item);

    /// Opaque; only the lowest 24 bits of the payload's colour count.
    ui::Color borderColor;

private:
    MessageContentFeedItem(const FeedItemObject& object,
                           const MessageContentFeedItemDecodable& payload);
};

} // namespace ferrolin
