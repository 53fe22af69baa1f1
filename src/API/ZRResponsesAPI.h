// Sends a member's answer to a question card to the service: one POST to "responses" on
// version 1 of the interface, for the current program. No retry is made.
#pragma once

#include "API/ProgramScopedPost.h"
#include "API/ZRAPIClientProtocol.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class SessionCache;

class ZRResponsesAPI {
public:
    using Result = ProgramScopedPost::Result;
    using Completion = ProgramScopedPost::Completion;

    /// Over the shared version-1 client and the shared session cache; created on first use.
    static ZRResponsesAPI& shared();

    ZRResponsesAPI();
    ZRResponsesAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient, SessionCache& session);

    /// Posts {"response": `answer`, "program_id": the current program's id as text} and calls
    /// `completion` exactly once: at once with an error when there is no current program,
    /// else when the client answers.
    void postResponse(const QMap<QString, QString>& answer, Completion completion);

    std::shared_ptr<ZRAPIClientProtocol> apiclient;

private:
    SessionCache& session_;
};

} // namespace ferrolin
