// The client of the service's member profiles: fetches a profile of the current program, and
// keeps the member's own in the session.
//
// The completion runs exactly once (when given): on the main queue, or before the call returns
// when there is no current program to ask in.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/ProfileModel.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

class ProfileAPI {
public:
    using ProfileCompletion = std::function<void(const std::optional<ProfileModel>& profile,
                                                 const std::optional<ZRAPIError>& error)>;

    struct Errors {
        static QString invalidCurrentProgramId() { return u"Invalid current program ID"_qs; }
        static QString invalidProfileResponse() { return u"Invalid profile response structure"_qs; }
    };

    ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// The id of the session's current program, read on every call.
    std::optional<qint64> currentProgramId() const;

    /// GET "profiles/<userId>" with the program id and the screen width. The member's own
    /// profile (the membership's advocate id) replaces the session's.
    void getProfile(qint64 userId, ProfileCompletion completion = nullptr);

private:
    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
