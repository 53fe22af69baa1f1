#include "API/ProfileAPI.h"

#include "Lib/SessionCache.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

ProfileAPI::ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session),
      self_(std::make_shared<ProfileAPI*>(this)) {}

std::optional<qint64> ProfileAPI::currentProgramId() const {
    const std::optional<Program>& program = session_.program();
    return program ? std::optional<qint64>(program->programId) : std::nullopt;
}

void ProfileAPI::getProfile(qint64 userId, ProfileCompletion completion) {
    const std::optional<qint64> programId = currentProgramId();
    if (!programId) {
        if (completion)
            completion(std::nullopt, ZRAPIError(Errors::invalidCurrentProgramId()));
        return;
    }
    const net::RequestParameters parameters = {
        {u"program_id"_qs, *programId},
        {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}};
    const std::weak_ptr<ProfileAPI*> client = self_;
    apiClient_->get(
        u"profiles/"_qs + QString::number(userId), ZRAPIClientProtocol::Parameters(parameters),
        [client, userId, completion](const std::optional<QJsonValue>& body) {
            const std::optional<ProfileModel> profile =
                body && body->isObject() ? ProfileModel::fromJSON(body->toObject()) : std::nullopt;
            if (!profile) {
                if (completion)
                    completion(std::nullopt, ZRAPIError(Errors::invalidProfileResponse()));
                return;
            }
            if (const std::shared_ptr<ProfileAPI*> alive = client.lock()) {
                SessionCache& session = (*alive)->session_;
                const std::optional<ProgramMembership>& membership = session.programMembership();
                if (membership && membership->advocateID == userId)
                    session.setProfile(profile);
            }
            if (completion)
                completion(profile, std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (completion)
                completion(std::nullopt, error);
        });
}

} // namespace ferrolin
