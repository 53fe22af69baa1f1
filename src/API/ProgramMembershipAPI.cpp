/*
 * Works on one piece of shared state, the membership held in the session. The fetch asks for a
 * program id and a persisted session, while both changes need a membership already stored, because
 * its id goes into their path; so something must have stored one before they are called. The fetch
 * and the counter reset pass their answers through the same decoding step, which overwrites the
 * stored membership, and the video change ignores its answer.
 */
#include "API/ProgramMembershipAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"

#include <QVariantList>
#include <QVariantMap>

namespace ferrolin {

ProgramMembershipAPI::ProgramMembershipAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                                           SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

ProgramMembership ProgramMembershipAPI::storeAnswer(const std::optional<QJsonValue>& body) {
    const std::optional<std::vector<ProgramMembership>> memberships =
        ProgramMembership::programMemberships(Endpoint::bodyObject(body));
    // A missing list and an empty one are refused alike, before the session is touched, so a bad
    // answer leaves the stored membership as it was.
    if (!memberships || memberships->empty())
        throw ZRAPIError::incorrectResponseError();
    session_.setProgramMembership(memberships->front());
    return memberships->front();
}

void ProgramMembershipAPI::getCurrentMembership(Completion completion) {
    const EndpointReply<ProgramMembership> reply =
        resultReply<ProgramMembership>(std::move(completion));
    // The lookup is handed the failure callback, so this method just returns when no id comes
    // back; reporting again here would run the completion twice.
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    if (!session_.hasPersistedSession()) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<ProgramMembership>(
        *apiClient_, &context_,
        {.method = u"GET"_qs,
         .path = u"program_memberships"_qs,
         .parameters = net::RequestParameters{{u"program_id"_qs, *programId}},
         .mapBody = [this](const std::optional<QJsonValue>& body) { return storeAnswer(body); },
         .defaultError = ZRAPIError()},
        reply);
}

// Sends the change as a list of one: for a membership with id 7, the reset PUTs
// [{"unviewed_highlights_counter": 0}] under "program_memberships" to "program_memberships/7".
template <class Value>
void ProgramMembershipAPI::changeMembership(
    const QVariantMap& change, EndpointReply<Value> reply,
    std::function<Value(const std::optional<QJsonValue>&)> mapBody) {
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    if (!membership) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<Value>(
        *apiClient_, &context_,
        {.method = u"PUT"_qs,
         .path = u"program_memberships/"_qs + QString::number(membership->id),
         .parameters = net::RequestParameters{{u"program_memberships"_qs, QVariantList{change}}},
         .mapBody = std::move(mapBody),
         .defaultError = ZRAPIError()},
        std::move(reply));
}

void ProgramMembershipAPI::resetUnreadHighlights(Completion completion) {
    changeMembership<ProgramMembership>(
        {{u"unviewed_highlights_counter"_qs, 0}},
        resultReply<ProgramMembership>(std::move(completion)),
        [this](const std::optional<QJsonValue>& body) { return storeAnswer(body); });
}

void ProgramMembershipAPI::setWelcomeVideoWatched(
    std::function<void(const std::optional<ZRAPIError>&)> completion) {
    // The monostate is a placeholder success value: whatever the body holds, the mapping cannot
    // throw.
    changeMembership<std::monostate>(
        {{u"welcome_video_watched"_qs, true}}, errorReply<std::monostate>(std::move(completion)),
        [](const std::optional<QJsonValue>&) { return std::monostate(); });
}

} // namespace ferrolin
