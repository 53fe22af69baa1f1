/*
 * Builds the question model from a decoded payload; the fields are copied in one constructor, and
 * the other delegates to it.
 */
#include "Models/QuestionFeedItem.h"

#include "Models/ExpectedPayload.h"

namespace ferrolin {

QuestionFeedItem::QuestionFeedItem(const QuestionFeedItemDecodable& payload)
    : questionId(payload.id()), type(payload.type), body(payload.body), choices(payload.choices),
      required(payload.required), verified(payload.verified), helpText(payload.helpText) {}

// A wrong payload throws before any field is set.
QuestionFeedItem::QuestionFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item)
    : QuestionFeedItem(
          expectedPayload<QuestionFeedItemDecodable>(item, u"QuestionFeedItemDecodable"_qs)) {}

} // namespace ferrolin
