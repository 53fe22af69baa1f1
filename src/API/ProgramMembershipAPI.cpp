#include "API/ProgramMembershipAPI.h"

#include "Lib/SessionCache.h"

#include <QVariantList>
#include <QVariantMap>

namespace ferrolin {

ProgramMembershipAPI::ProgramMembershipAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                                           SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session),
      self_(std::make_shared<ProgramMembershipAPI*>(this)) {}

ZRAPIClientProtocol::Failure ProgramMembershipAPI::failureFor(Completion completion) {
    return [completion](const std::optional<ZRAPIError>& error) {
        if (completion)
            completion(error ? *error : ZRAPIError());
    };
}

ZRAPIClientProtocol::Success ProgramMembershipAPI::storeAnswer(Completion completion) {
    const std::weak_ptr<ProgramMembershipAPI*> client = self_;
    return [client, completion](const std::optional<QJsonValue>& body) {
        std::optional<std::vector<ProgramMembership>> memberships;
        if (body && body->isObject())
            memberships = ProgramMembership::programMemberships(body->toObject());
        if (!memberships || memberships->empty()) {
            if (completion)
                completion(ZRAPIError::incorrectResponseError());
            return;
        }
        if (const std::shared_ptr<ProgramMembershipAPI*> alive = client.lock())
            (*alive)->session_.setProgramMembership(memberships->front());
        if (completion)
            completion(memberships->front());
    };
}

void ProgramMembershipAPI::getCurrentMembership(Completion completion) {
    const std::optional<QString> programId = session_.programIdString();
    if (!programId || !session_.hasPersistedSession()) {
        completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {{u"program_id"_qs, *programId}};
    apiClient_->get(u"program_memberships"_qs, ZRAPIClientProtocol::Parameters(parameters),
                    storeAnswer(completion), failureFor(completion));
}

void ProgramMembershipAPI::resetUnreadHighlights(Completion completion) {
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    if (!membership) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const QVariantList reset{QVariantMap{{u"unviewed_highlights_counter"_qs, 0}}};
    const net::RequestParameters parameters = {{u"program_memberships"_qs, reset}};
    apiClient_->put(u"program_memberships/"_qs + QString::number(membership->id),
                    ZRAPIClientProtocol::Parameters(parameters), storeAnswer(completion),
                    failureFor(completion));
}

void ProgramMembershipAPI::setWelcomeVideoWatched(
    std::function<void(const std::optional<ZRAPIError>&)> completion) {
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    if (!membership) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const QVariantList watched{QVariantMap{{u"welcome_video_watched"_qs, true}}};
    const net::RequestParameters parameters = {{u"program_memberships"_qs, watched}};
    apiClient_->put(
        u"program_memberships/"_qs + QString::number(membership->id),
        ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>&) {
            if (completion)
                completion(std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (completion)
                completion(error ? *error : ZRAPIError());
        });
}

} // namespace ferrolin
