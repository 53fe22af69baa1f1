/*
 * Holds the onboarding questions as shared models and both compares and carries over answers
 * question by question.
 */
#include "Models/ZRFeedOnboardingItem.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

ZRFeedOnboardingItem::ZRFeedOnboardingItem(const QJsonObject& json) : ZRFeedItem(json) {
    for (const QJsonObject& question :
         JSONMapping::objectArray(json, u"questions"_qs).value_or(std::vector<QJsonObject>()))
        questions.push_back(std::make_shared<ZRQuestionModel>(question));
}

bool ZRFeedOnboardingItem::isEqual(const ZRFeedItem& other) const {
    const auto* onboarding = dynamic_cast<const ZRFeedOnboardingItem*>(&other);
    // Equal sizes keep the index below valid for both lists. Comparison is by position, so the
    // same questions in another order count as different.
    if (!onboarding || onboarding->questions.size() != questions.size())
        return false;
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!questions[i]->isEqual(*onboarding->questions[i]))
            return false;
    }
    return true;
}

void ZRFeedOnboardingItem::keepAnswersOf(const ZRFeedItem& shown) {
    const auto* onboarding = dynamic_cast<const ZRFeedOnboardingItem*>(&shown);
    if (!onboarding)
        return;
    // Each question is offered every shown one, so a changed order does not matter; 3 questions
    // against 4 shown make 12 calls.
    for (const std::shared_ptr<ZRQuestionModel>& question : questions)
        for (const std::shared_ptr<ZRQuestionModel>& answered : onboarding->questions)
            question->keepAnswerOf(*answered);
}

} // namespace ferrolin
