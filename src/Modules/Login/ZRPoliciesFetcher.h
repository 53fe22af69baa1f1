// Fetches a program's two policy documents in one request: GET "programs/<program>/policies".
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"
#include "Modules/Login/PoliciesModel.h"

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class ZRPoliciesFetcher {
public:
    /// The policies; the incorrect-response error for an answer that does not decode; the
    /// client's error; nothing for a failure without an error.
    using Result = std::variant<std::monostate, PoliciesModel, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    explicit ZRPoliciesFetcher(std::shared_ptr<ZRAPIClientProtocol> client);

    /// `program` is the decimal program id.
    void fetchPolicies(const QString& program, Completion completion);

    const std::shared_ptr<ZRAPIClientProtocol> client;
};

} // namespace ferrolin
