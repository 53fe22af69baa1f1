// Sends one step of a server-described sign-in flow: the pressed button names the method and the
// endpoint (under the unversioned "/api" base), the login module supplies the parameters. It
// keeps no state and knows nothing of stages or screens.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"
#include "Modules/Login/ZRLoginSuccessResponse.h"

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class ZRLoginAPI {
public:
    /// A success answer, the client's error, or nothing (an answer that was no JSON object, or
    /// a failure without an error).
    using Outcome = std::variant<std::monostate, ZRLoginSuccessResponse, ZRAPIError>;
    using Completion = std::function<void(const Outcome& outcome)>;

    /// On the unversioned client; without one, every step fails without an error.
    explicit ZRLoginAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient);

    /// Upper-cases `method` (nothing else), sends `parameters` to `path` as given and completes
    /// once, on the main queue.
    void submit(const QString& method, const QString& path,
                const net::RequestParameters& parameters, Completion completion);

    const std::shared_ptr<ZRAPIClientProtocol> apiclient;
};

} // namespace ferrolin
