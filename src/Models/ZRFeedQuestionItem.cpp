/*
 * Builds the card model and its question from the same JSON object, and hands a given answer on
 * from the item shown earlier when that one holds the same question.
 */
#include "Models/ZRFeedQuestionItem.h"

namespace ferrolin {

ZRFeedQuestionItem::ZRFeedQuestionItem(const QJsonObject& json)
    : ZRFeedItem(json), question(std::make_shared<ZRQuestionModel>(json)) {}

bool ZRFeedQuestionItem::isEqual(const ZRFeedItem& other) const {
    const auto* item = dynamic_cast<const ZRFeedQuestionItem*>(&other);
    return item && Id == item->Id && question->isEqual(*item->question);
}

// An item of another kind fails the cast and changes nothing; for a question item, the question
// itself decides whether the answer still fits.
void ZRFeedQuestionItem::keepAnswersOf(const ZRFeedItem& shown) {
    if (const auto* item = dynamic_cast<const ZRFeedQuestionItem*>(&shown))
        question->keepAnswerOf(*item->question);
}

} // namespace ferrolin
