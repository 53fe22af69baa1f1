// The client of the assistant's endpoints, under "v3/programs/<program>/users/<member>/" of the
// unversioned base. The bootstrap answer (the configuration of the assistant's screens) is
// stored in the session before the completion runs.
//
// Completions run exactly once: on the main queue, or before the call returns when the session
// has no current program or no profile to build the path from.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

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

    /// GET "<member path>/assistant/bootstrap". A failure passes the client's error on as it
    /// came (possibly none); an answer that is no bootstrap object leaves the stored one alone.
    void getBootstrap(BootstrapCompletion completion) override;

private:
    /// "v3/programs/<program id>/users/<user id>", or nothing without a program or a profile.
    std::optional<QString> memberPath() const;

    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
