// The failure callback of a feature client whose completion takes one outcome that may be an
// error or nothing: the client's error is handed on as it is, a failure without one as nothing.
#pragma once

#include "API/ZRAPIClientProtocol.h"

#include <functional>
#include <variant>

namespace ferrolin {

template <typename Outcome>
ZRAPIClientProtocol::Failure failureOutcome(std::function<void(const Outcome&)> completion) {
    return [completion = std::move(completion)](const std::optional<ZRAPIError>& error) {
        if (error)
            completion(Outcome(*error));
        else
            completion(Outcome(std::monostate()));
    };
}

} // namespace ferrolin
