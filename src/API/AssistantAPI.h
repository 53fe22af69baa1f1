// The client of the member's assistant. Its paths lie below "v3/programs/<program id>/users/
// <user id>" of the unversioned base; without a program or a profile nothing is sent.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "API/ZRAPIError.h"
#include "Models/AssistantBootstrapResponseCodable.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

/// The assistant's configuration, as the launch refresh asks for it.
class AssistantAPIBootstrapProtocol {
public:
    using BootstrapCompletion =
        std::function<void(const std::optional<AssistantBootstrapResponseCodable>& bootstrap,
                           const std::optional<ZRAPIError>& error)>;
    virtual ~AssistantAPIBootstrapProtocol() = default;
    virtual void getBootstrap(BootstrapCompletion completion) = 0;
};

class AssistantAPI : public AssistantAPIBootstrapProtocol {
public:
    AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);

    /// GET ".../assistant/bootstrap"; a decoded answer replaces the session's stored one before
    /// the completion runs. An answer that does not decode is "Unexpected API Response Type" and
    /// leaves the stored one; a failure passes the client's error on.
    void getBootstrap(BootstrapCompletion completion) override;

private:
    std::optional<QString> memberPath(const QString& suffix) const;

    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
};

} // namespace ferrolin
