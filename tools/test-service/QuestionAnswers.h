// The questions the member has answered during a run: a question card's answer ("responses")
// and the onboarding card's answers ("authorizations/onboarding"). A feed answers without the
// cards of answered questions, as the service asks each question once.
#pragma once

#include "tools/test-service/TestService.h"

#include <QJsonObject>
#include <QString>

#include <set>

namespace testservice {

class QuestionAnswers {
public:
    /// Notes `request` when it sends answers; true when it was one.
    bool note(const RecordedRequest& request);
    /// `answer` without the elements of answered questions in its lists.
    void apply(QJsonObject& answer) const;

private:
    std::set<QString> answered_; // question ids
    bool onboarded_ = false;
};

} // namespace testservice
