// The payload of an "onboarding" element: the questions a new member answers at once. Its id
// is always -2, whatever the attributes say.
#pragma once

#include "Models/QuestionFeedItemDecodable.h"

#include <vector>

namespace ferrolin {

struct OnboardingFeedItemDecodable : FeedItemDecodable {
    std::vector<QuestionFeedItemDecodable> questions;

    qint64 id() const override { return static_cast<qint64>(ConstantFeedItemId::onboarding); }
    QString typeName() const override { return u"OnboardingFeedItemDecodable"_qs; }

    static OnboardingFeedItemDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
