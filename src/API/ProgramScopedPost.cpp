#include "API/ProgramScopedPost.h"

#include "API/FailureOutcome.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

void ProgramScopedPost::post(ZRAPIClientProtocol& client, const SessionCache& session,
                             const QString& path, net::RequestParameters body,
                             Completion completion) {
    const std::optional<QString> programId = session.programIdString();
    if (!programId) {
        completion(ZRAPIError(QJsonObject()));
        return;
    }
    body.append(u"program_id"_qs, *programId);
    client.perform(
        u"POST"_qs, path, ZRAPIClientProtocol::Parameters(body),
        [completion](const std::optional<QJsonValue>& answer) {
            if (answer && answer->isObject())
                completion(answer->toObject());
            else
                completion(std::monostate());
        },
        failureOutcome(completion));
}

} // namespace ferrolin
