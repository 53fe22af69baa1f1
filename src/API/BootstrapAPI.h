// Asks the service whether this build of the app serves any number of programs (multi-tenant)
// or a fixed list: one GET to "bootstrap/detect" with the app's bundle identifier.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/BootstrapModel.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class BootstrapAPI {
public:
    using Completion = std::function<void(const std::optional<BootstrapModel>& model,
                                          const std::optional<ZRAPIError>& error)>;

    /// Over the shared version-2 client; never released.
    static BootstrapAPI& shared();

    explicit BootstrapAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient);

    /// Completes exactly once, with the answer or with an error: "Unexpected API Request
    /// Parameters" at once without a bundle identifier (nothing is sent), "Unexpected API
    /// Response Type" for a body that holds no answer, else the client's error.
    void detect(Completion completion);

private:
    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
};

} // namespace ferrolin
