#include "API/AssistantAPI.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

AssistantAPI::AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session) {}

std::optional<QString> AssistantAPI::memberPath(const QString& suffix) const {
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile)
        return std::nullopt;
    return u"v3/programs/%1/users/%2"_qs.arg(program->programId).arg(profile->userId) + suffix;
}

void AssistantAPI::getBootstrap(BootstrapCompletion completion) {
    const std::optional<QString> path = memberPath(u"/assistant/bootstrap"_qs);
    if (!path) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    SessionCache* session = &session_;
    client_->get(
        *path, std::nullopt,
        [session, completion](const std::optional<QJsonValue>& body) {
            const std::optional<AssistantBootstrapResponseCodable> bootstrap =
                body && body->isObject()
                    ? AssistantBootstrapResponseCodable::fromJSON(body->toObject())
                    : std::nullopt;
            if (!bootstrap) {
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
                return;
            }
            session->setAssistantBootstrap(bootstrap);
            completion(bootstrap, std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) { completion(std::nullopt, error); });
}

} // namespace ferrolin
