/*
 * Builds the message model in two steps: the public constructor has expectedPayload check the
 * payload's kind, then delegates to the private one, which hands the content part to the base
 * class and copies the border colour.
 */
#include "Models/MessageContentFeedItem.h"

#include "Models/ExpectedPayload.h"

namespace ferrolin {

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const AnyFeedItemDecodable& item)
    : MessageContentFeedItem(object, expectedPayload<MessageContentFeedItemDecodable>(
                                         item, u"MessageContentFeedItemDecodable"_qs)) {}

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const MessageContentFeedItemDecodable& payload)
    : ContentFeedItem(object, static_cast<const ContentFeedItemDecodable&>(payload)),
      borderColor(payload.borderColor) {}

} // namespace ferrolin
