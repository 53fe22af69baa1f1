// Fetches the program-discovery flow, the server-described screens through which a member of a
// multi-tenant app finds the program to sign into: one GET to "discovery" with no parameters,
// read as a sign-in flow. It needs nothing of the signed-in state.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRLoginFlow.h"
#include "platform/async/Promise.h"

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class DiscoveryAPI {
public:
    using Result = std::variant<std::shared_ptr<ZRLoginFlow>, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    explicit DiscoveryAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient);
    virtual ~DiscoveryAPI() = default;

    /// Completes exactly once: with the flow of the answer; with the incorrect-response error
    /// for an answer that is no flow or a failure that carries no error; else with the
    /// client's error.
    virtual void discover(Completion completion);
    /// The same as a promise, through `discover(Completion)` (so an override serves both);
    /// rejected with a ZRAPIError.
    async::Promise<std::shared_ptr<ZRLoginFlow>> discover();

    const std::shared_ptr<ZRAPIClientProtocol> apiClient;
};

} // namespace ferrolin
