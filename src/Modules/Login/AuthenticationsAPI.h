// The client of the service's "authentications" endpoints (under "/api/v1"): the sign-in flow
// of a program, the flow that continues a password reset, and the confirmation of an e-mail
// address, whose answer carries the new session.
//
// A token from a link is sent as one path segment: every character outside the unreserved ones
// is percent-encoded, so a token can never reach another endpoint. A token of dots only (or
// none) would name the segment itself or the one above it once the path is resolved, so it is
// refused: the call completes with the incorrect-request error and sends nothing.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/ZRLoginSuccessResponse.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace ferrolin {

class AuthenticationsAPI {
public:
    /// The flow, the client's error, or nothing (an answer that is no flow, or a failure
    /// without an error).
    using FlowResult = std::variant<std::monostate, std::shared_ptr<ZRLoginFlow>, ZRAPIError>;
    using FlowCompletion = std::function<void(const FlowResult& result)>;
    using ConfirmCompletion = std::function<void(const std::optional<ZRLoginSuccessResponse>&,
                                                 const std::optional<ZRAPIError>&)>;

    /// On the version-1 client; without one, every call fails without an error.
    explicit AuthenticationsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient);

    /// GET "authentications" with "program_id".
    void getLoginFlow(qint64 programId, FlowCompletion completion);
    /// GET "authentications/password_resets/<token>"; an answer without "canvas" gets an empty
    /// one. A token with no pathSegment completes with the incorrect-request error.
    void getPasswordResetFlow(qint64 programId, const QString& token, FlowCompletion completion);
    /// PUT "authentications/email_confirmations/<token>"; an answer that is no object completes
    /// with the incorrect-response error, a token with no pathSegment with the
    /// incorrect-request error.
    void confirmEmail(qint64 programId, const QString& token, ConfirmCompletion completion);

    /// `token` as one percent-encoded path segment; nothing for an empty token, one of dots
    /// only, or one with no UTF-8 form.
    static std::optional<QString> pathSegment(const QString& token);

    const std::shared_ptr<ZRAPIClientProtocol> apiClient;

private:
    void getFlow(const QString& path, qint64 programId, bool addsCanvas, FlowCompletion completion);
};

} // namespace ferrolin
