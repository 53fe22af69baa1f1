/*
 * Creates an invite link with one POST and reads its text from the answer. The program check comes
 * first and shares one reply with the request, so the completion hears from one of them only.
 */
#include "API/InviteAPI.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

namespace {

QString inviteLinkOf(const std::optional<QJsonValue>& body) {
    const QJsonValue link = Endpoint::bodyObject(body).value(u"invite_link"_qs);
    // A missing key reads as an undefined value, so it is refused here just like a null or a
    // number. An empty string passes.
    if (!link.isString())
        throw ZRAPIError::incorrectResponseError();
    return link.toString();
}

} // namespace

InviteAPI& InviteAPI::shared() {
    static InviteAPI* api = new InviteAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    return *api;
}

InviteAPI::InviteAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

void InviteAPI::createInviteLink(Completion completion) {
    const EndpointReply<QString> reply = resultReply<QString>(std::move(completion));
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    // The result variant has no empty alternative, so a default error must be named: resultReply
    // asserts that a failure carries one.
    Endpoint::send<QString>(*apiClient_, nullptr,
                            {.method = u"POST"_qs,
                             .path = u"invite_links"_qs,
                             .parameters = net::RequestParameters{{u"program"_qs, *programId}},
                             .mapBody = inviteLinkOf,
                             .defaultError = ZRAPIError()},
                            reply);
}

} // namespace ferrolin
