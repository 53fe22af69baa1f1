#include "API/AssistantAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

AssistantAPI::AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session) {}

std::optional<QString> AssistantAPI::memberPath() const {
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile)
        return std::nullopt;
    return u"v3/programs/"_qs + QString::number(program->programId) + u"/users/"_qs +
           QString::number(profile->userId);
}

void AssistantAPI::getBootstrap(BootstrapCompletion completion) {
    using Bootstrap = AssistantBootstrapResponseCodable;
    const EndpointReply<Bootstrap> reply = pairReply<Bootstrap>(std::move(completion));
    const std::optional<QString> path = memberPath();
    if (!path) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<Bootstrap>(
        *client_, &context_,
        {.method = u"GET"_qs,
         .path = *path + u"/assistant/bootstrap"_qs,
         .parameters = std::nullopt,
         .mapBody =
             [this](const std::optional<QJsonValue>& body) {
                 const std::optional<Bootstrap> bootstrap =
                     Bootstrap::fromJSON(Endpoint::bodyObject(body));
                 if (!bootstrap)
                     throw ZRAPIError(u"The assistant's answer lacks its landing, search or "
                                      u"quick-access configuration."_qs);
                 session_.setAssistantBootstrap(bootstrap);
                 return *bootstrap;
             },
         .defaultError = std::nullopt},
        reply);
}

} // namespace ferrolin
