#include "Models/QuestionFeedItem.h"

#include "Models/ContentFeedItem.h"
#include "Models/MessageContentFeedItem.h"
#include "Models/ModelError.h"

namespace ferrolin {

namespace {

const QuestionFeedItemDecodable& questionPayload(const AnyFeedItemDecodable& item) {
    const auto* payload = dynamic_cast<const QuestionFeedItemDecodable*>(item.item.get());
    if (!payload)
        throw ModelError::invalidDecodableType(u"QuestionFeedItemDecodable"_qs,
                                               item.item ? item.item->typeName() : u"nil"_qs);
    return *payload;
}

} // namespace

QuestionFeedItem::QuestionFeedItem(const QuestionFeedItemDecodable& payload)
    : questionId(payload.id()), type(payload.type), body(payload.body), choices(payload.choices),
      required(payload.required), verified(payload.verified), helpText(payload.helpText) {}

QuestionFeedItem::QuestionFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item)
    : QuestionFeedItem(questionPayload(item)) {}

std::shared_ptr<FeedItem> makeFeedItem(const FeedItemObject& object,
                                       const AnyFeedItemDecodable& item) {
    switch (item.type) {
    case FeedItemTypeDecodable::content:
    case FeedItemTypeDecodable::imageContent:
        return std::make_shared<ContentFeedItem>(object, item);
    case FeedItemTypeDecodable::messageContent:
        return std::make_shared<MessageContentFeedItem>(object, item);
    case FeedItemTypeDecodable::question:
        return std::make_shared<QuestionFeedItem>(object, item);
    default:
        return nullptr;
    }
}

} // namespace ferrolin
