#include "API/ProfileAPI.h"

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
    const auto complete = [completion](const std::optional<ProfileModel>& profile,
                                       const std::optional<ZRAPIError>& error) {
        if (completion)
            completion(profile, error);
    };
    const std::optional<qint64> programId = currentProgramId();
    if (!programId) {
        complete(std::nullopt, ZRAPIError(u"Invalid current program ID"_qs));
        return;
    }
    const net::RequestParameters parameters = {
        {u"program_id"_qs, *programId},
        {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}};
    SessionCache* session = &session_;
    apiClient_->get(
        u"profiles/"_qs + QString::number(userId), ZRAPIClientProtocol::Parameters(parameters),
        [session, userId, complete](const std::optional<QJsonValue>& body) {
            const std::optional<ProfileModel> profile =
                body && body->isObject() ? ProfileModel::fromJSON(body->toObject()) : std::nullopt;
            if (!profile) {
                complete(std::nullopt, ZRAPIError(u"Invalid profile response structure"_qs));
                return;
            }
            const std::optional<ProgramMembership>& membership = session->programMembership();
            if (membership && membership->advocateID == userId)
                session->setProfile(profile);
            complete(profile, std::nullopt);
        },
        [complete](const std::optional<ZRAPIError>& error) { complete(std::nullopt, error); });
}

} // namespace ferrolin
