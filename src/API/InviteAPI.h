// Asks the service for the member's personal link that invites a colleague into the current
// program.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class SessionCache;

class InviteAPI {
public:
    /// The link text on success, the error otherwise.
    using Result = std::variant<QString, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    /// Over the shared version-2 client and the shared session; never released.
    static InviteAPI& shared();

    InviteAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// POST "invite_links" for the current program; completes once with the text under
    /// "invite_link". Without a program: "Unexpected API Request Parameters", nothing sent.
    void createInviteLink(Completion completion);

private:
    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
};

} // namespace ferrolin
