#include "API/ProfileAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

ProfileAPI::ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

std::optional<qint64> ProfileAPI::currentProgramId() const {
    const std::optional<Program>& program = session_.program();
    return program ? std::optional<qint64>(program->programId) : std::nullopt;
}

void ProfileAPI::getProfile(qint64 userId, ProfileCompletion completion) {
    const EndpointReply<ProfileModel> reply = pairReply<ProfileModel>(std::move(completion));
    const std::optional<qint64> programId = currentProgramId();
    if (!programId) {
        reply.failed(ZRAPIError(Errors::invalidCurrentProgramId()));
        return;
    }
    Endpoint::send<ProfileModel>(
        *apiClient_, &context_,
        {.method = u"GET"_qs,
         .path = u"profiles/"_qs + QString::number(userId),
         .parameters = net::RequestParameters{{u"program_id"_qs, *programId},
                                              {u"width"_qs,
                                               QString::number(ui::Screen::current().nativeWidth)}},
         .mapBody =
             [this, userId](const std::optional<QJsonValue>& body) {
                 std::optional<ProfileModel> profile =
                     body && body->isObject() ? ProfileModel::fromJSON(body->toObject())
                                              : std::nullopt;
                 if (!profile)
                     throw ZRAPIError(Errors::invalidProfileResponse());
                 const std::optional<ProgramMembership>& membership = session_.programMembership();
                 if (membership && membership->advocateID == userId)
                     session_.setProfile(profile);
                 return std::move(*profile);
             },
         .defaultError = std::nullopt},
        reply);
}

} // namespace ferrolin
