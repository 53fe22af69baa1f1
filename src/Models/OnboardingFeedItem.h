// The typed model of an onboarding element: the questions a new member answers at once.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedItem.h"
#include "Models/QuestionFeedItem.h"

#include <vector>

namespace ferrolin {

class FeedItemObject;

class OnboardingFeedItem : public FeedItem {
public:
    /// Throws ModelError when the element's payload is not an onboarding payload. The stored
    /// record is not read.
    OnboardingFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item);

    qint64 id() const override { return id_; }

    std::vector<QuestionFeedItem> questions;

private:
    qint64 id_ = 0;
};

} // namespace ferrolin
