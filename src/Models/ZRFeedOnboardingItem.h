// The card model of the onboarding element: the profile questions the member is asked first.
// Its id is always the onboarding element's fixed id, whatever the attributes say.
#pragma once

#include "Models/ZRFeedItem.h"
#include "Models/ZRQuestionModel.h"

#include <memory>
#include <vector>

namespace ferrolin {

class ZRFeedOnboardingItem : public ZRFeedItem {
public:
    explicit ZRFeedOnboardingItem(const QJsonObject& json);

    /// Another onboarding item with pairwise equal questions; ids and kinds are not compared.
    bool isEqual(const ZRFeedItem& other) const override;
    void keepAnswersOf(const ZRFeedItem& shown) override;

    /// One per element of "questions" (objects only); empty without the list.
    std::vector<std::shared_ptr<ZRQuestionModel>> questions;
};

} // namespace ferrolin
