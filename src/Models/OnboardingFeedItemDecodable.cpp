/*
 * Decodes only the list under "questions"; the id comes from a constant of the type, so none is
 * read.
 */
#include "Models/OnboardingFeedItemDecodable.h"

namespace ferrolin {

OnboardingFeedItemDecodable OnboardingFeedItemDecodable::decode(const coding::Decoder& decoder) {
    OnboardingFeedItemDecodable onboarding;
    onboarding.questions = decoder.decode<std::vector<QuestionFeedItemDecodable>>(u"questions"_qs);
    return onboarding;
}

} // namespace ferrolin
