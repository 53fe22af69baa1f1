// The client of a member's profile: fetches one profile of the current program and, when it
// is the signed-in member's own, keeps it in the session.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "API/ZRAPIError.h"
#include "Models/ProfileModel.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

class ProfileAPI {
public:
    using ProfileCompletion = std::function<void(const std::optional<ProfileModel>& profile,
                                                 const std::optional<ZRAPIError>& error)>;

    ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);
    virtual ~ProfileAPI() = default;

    /// The session program's id, or nothing without a program.
    std::optional<qint64> currentProgramId() const;

    /// GET "profiles/<userId>" with the program id and the screen's native width. The member's
    /// own profile (the membership's advocate id) is stored in the session before the
    /// completion runs. Without a program: "Invalid current program ID", nothing sent.
    virtual void getProfile(qint64 userId, ProfileCompletion completion = nullptr);

private:
    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
};

} // namespace ferrolin
