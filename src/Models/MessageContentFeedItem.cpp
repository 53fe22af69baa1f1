#include "Models/MessageContentFeedItem.h"

#include "Models/ExpectedPayload.h"

namespace ferrolin {

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const AnyFeedItemDecodable& item)
    : MessageContentFeedItem(object, expectedPayload<MessageContentFeedItemDecodable>(
                                         item, u"MessageContentFeedItemDecodable"_qs)) {}

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const MessageContentFeedItemDecodable& payload)
    : ContentFeedItem(object, static_cast<const ContentFeedItemDecodable&>(payload)) {
    const quint64 value = payload.borderColor;
    borderColor = QColor::fromRgbF(static_cast<float>((value >> 16) & 255) / 255.0f,
                                   static_cast<float>((value >> 8) & 255) / 255.0f,
                                   static_cast<float>(value & 255) / 255.0f, 1.0f);
}

} // namespace ferrolin
