// Sends the member's answers to the onboarding questions to the service in one POST to
// "authorizations/onboarding" on version 1 of the interface, for the current program. The card
// actions build the answers and read the outcome. No retry is made.
#pragma once

#include "API/ProgramScopedPost.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace ferrolin {

class SessionCache;

class ZROnboardingAPI {
public:
    using Result = ProgramScopedPost::Result;
    using Completion = ProgramScopedPost::Completion;

    /// Over the shared version-1 client and the shared session cache; created on first use.
    static ZROnboardingAPI& shared();

    ZROnboardingAPI();
    ZROnboardingAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient, SessionCache& session);

    /// Posts {"responses": [each answer], "program_id": the current program's id as text};
    /// each answer holds "question_id", "answer_text" and "question_type" as texts.
    void submitResponses(const QList<QMap<QString, QString>>& responses, Completion completion);

    std::shared_ptr<ZRAPIClientProtocol> apiclient;

private:
    SessionCache& session_;
};

} // namespace ferrolin
