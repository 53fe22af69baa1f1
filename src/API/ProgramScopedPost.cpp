/*
 * Sends a single POST in which the program lookup decides whether anything goes out, and the
 * answer's mapping accepts a body of whatever shape.
 */
#include "API/ProgramScopedPost.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

void ProgramScopedPost::post(ZRAPIClientProtocol& client, const SessionCache& session,
                             const QString& path, net::RequestParameters body,
                             Completion completion) {
    const EndpointReply<Result> reply = resultReply<Result>(std::move(completion));
    const std::optional<QString> programId =
        Endpoint::currentProgramId(session, reply.failed, ZRAPIError(QJsonObject()));
    if (!programId)
        return;
    // The list was taken by value, so adding the id leaves the caller's own parameters unchanged.
    body.append(u"program_id"_qs, *programId);
    Endpoint::send<Result>(client, nullptr,
                           {.method = u"POST"_qs,
                            .path = path,
                            .parameters = body,
                            .mapBody = [](const std::optional<QJsonValue>& answer) -> Result {
                                // A body such as [1] maps to the empty alternative instead of
                                // throwing, so it takes the success path.
                                if (answer && answer->isObject())
                                    return answer->toObject();
                                return std::monostate();
                            },
                            .defaultError = std::nullopt},
                           reply);
}

} // namespace ferrolin
