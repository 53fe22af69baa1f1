/*
 * Builds the onboarding model by checking the payload's kind first, then taking over its id and
 * making one question model from each question payload, in the payload's order.
 */
#include "Models/OnboardingFeedItem.h"

#include "Models/ExpectedPayload.h"
#include "Models/OnboardingFeedItemDecodable.h"

namespace ferrolin {

OnboardingFeedItem::OnboardingFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item) {
    const auto& payload =
        expectedPayload<OnboardingFeedItemDecodable>(item, u"OnboardingFeedItemDecodable"_qs);
    id_ = payload.id();
    for (const QuestionFeedItemDecodable& question : payload.questions)
        questions.emplace_back(question);
}

} // namespace ferrolin
