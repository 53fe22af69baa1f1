#include "API/AssistantAPI.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

AssistantAPI::AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session), self_(std::make_shared<AssistantAPI*>(this)) {}

std::optional<QString> AssistantAPI::memberPath() const {
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile)
        return std::nullopt;
    return u"v3/programs/"_qs + QString::number(program->programId) + u"/users/"_qs +
           QString::number(profile->userId);
}

void AssistantAPI::getBootstrap(BootstrapCompletion completion) {
    const std::optional<QString> path = memberPath();
    if (!path) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    const std::weak_ptr<AssistantAPI*> client = self_;
    client_->get(
        *path + u"/assistant/bootstrap"_qs, std::nullopt,
        [client, completion](const std::optional<QJsonValue>& body) {
            if (!body || !body->isObject()) {
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
                return;
            }
            const std::optional<AssistantBootstrapResponseCodable> bootstrap =
                AssistantBootstrapResponseCodable::fromJSON(body->toObject());
            if (!bootstrap) {
                completion(std::nullopt,
                           ZRAPIError(u"The assistant's answer lacks its landing, search or "
                                      u"quick-access configuration."_qs));
                return;
            }
            if (const std::shared_ptr<AssistantAPI*> alive = client.lock())
                (*alive)->session_.setAssistantBootstrap(bootstrap);
            completion(bootstrap, std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) { completion(std::nullopt, error); });
}

} // namespace ferrolin
