#include "API/InviteAPI.h"

#include "API/APIClientV2.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

InviteAPI& InviteAPI::shared() {
    static InviteAPI* api = new InviteAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    return *api;
}

InviteAPI::InviteAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

void InviteAPI::createInviteLink(Completion completion) {
    const std::optional<QString> programId = session_.programIdString();
    if (!programId) {
        completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {{u"program"_qs, *programId}};
    apiClient_->post(
        u"invite_links"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            const QJsonValue link =
                body && body->isObject() ? body->toObject().value(u"invite_link"_qs) : QJsonValue();
            if (link.isString())
                completion(link.toString());
            else
                completion(ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(error ? *error : ZRAPIError());
        });
}

} // namespace ferrolin
