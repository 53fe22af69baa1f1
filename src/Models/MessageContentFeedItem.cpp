#include "Models/MessageContentFeedItem.h"

#include "Models/ModelError.h"

namespace ferrolin {

namespace {

const MessageContentFeedItemDecodable& messagePayload(const AnyFeedItemDecodable& item) {
    const auto* payload = dynamic_cast<const MessageContentFeedItemDecodable*>(item.item.get());
    if (!payload)
        throw ModelError::invalidDecodableType(u"MessageContentFeedItemDecodable"_qs,
                                               item.item ? item.item->typeName() : u"nil"_qs);
    return *payload;
}

} // namespace

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const AnyFeedItemDecodable& item)
    : MessageContentFeedItem(object, messagePayload(item)) {}

MessageContentFeedItem::MessageContentFeedItem(const FeedItemObject& object,
                                               const MessageContentFeedItemDecodable& payload)
    : ContentFeedItem(object, static_cast<const ContentFeedItemDecodable&>(payload)) {
    const quint64 value = payload.borderColor;
    borderColor = QColor::fromRgbF(static_cast<float>((value >> 16) & 255) / 255.0f,
                                   static_cast<float>((value >> 8) & 255) / 255.0f,
                                   static_cast<float>(value & 255) / 255.0f, 1.0f);
}

} // namespace ferrolin
