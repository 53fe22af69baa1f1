// The card model of a single question element; the question's fields and the item's "id" sit
// side by side in the element's attributes.
#pragma once

#include "Models/ZRFeedItem.h"
#include "Models/ZRQuestionModel.h"

#include <memory>

namespace ferrolin {

class ZRFeedQuestionItem : public ZRFeedItem {
public:
    explicit ZRFeedQuestionItem(const QJsonObject& json);

    /// Another question item with the same id and an equal question.
    bool isEqual(const ZRFeedItem& other) const override;
    void keepAnswersOf(const ZRFeedItem& shown) override;

    /// Shared with the card that records the member's answer in it; never null.
    std::shared_ptr<ZRQuestionModel> question;
};

} // namespace ferrolin
