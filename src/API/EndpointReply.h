// How a feature client's completion takes the outcome of one request: the value its answer
// maps to, or an error. Each request reaches exactly one of the two, exactly once.
#pragma once

#include "Models/ZRAPIError.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace ferrolin {

template <class Value> struct EndpointReply {
    /// Takes the value, so that a long answer moves on to its completion instead of being
    /// copied on the way.
    std::function<void(Value value)> answered;
    /// None only when the endpoint names no default error and the HTTP client gave none.
    std::function<void(const std::optional<ZRAPIError>& error)> failed;
};

/// For a completion that takes one variant of the value and the error (none: nothing is
/// called). A failure without an error reaches it as std::monostate when the variant has that
/// alternative; endpoints of the other variants always name a default error.
template <class Value, class Completion> EndpointReply<Value> resultReply(Completion completion) {
    return {[completion](Value value) {
                if (completion)
                    completion(std::move(value));
            },
            [completion](const std::optional<ZRAPIError>& error) {
                if (!completion)
                    return;
                if constexpr (std::is_invocable_v<Completion&, std::monostate>) {
                    if (!error) {
                        completion(std::monostate());
                        return;
                    }
                }
                Q_ASSERT(error);
                completion(error.value_or(ZRAPIError()));
            }};
}

/// For a completion that takes (value, error), one of the two present, unless the HTTP client
/// failed without an error and the endpoint names no default (none: nothing is called).
template <class Value, class Completion> EndpointReply<Value> pairReply(Completion completion) {
    return {[completion](Value value) {
                if (completion)
                    completion(std::move(value), std::nullopt);
            },
            [completion](const std::optional<ZRAPIError>& error) {
                if (completion)
                    completion(std::nullopt, error);
            }};
}

/// For a completion that takes only the error, none meaning success (none: nothing is called).
template <class Value, class Completion> EndpointReply<Value> errorReply(Completion completion) {
    return {[completion](Value) {
                if (completion)
                    completion(std::nullopt);
            },
            [completion](const std::optional<ZRAPIError>& error) {
                if (completion)
                    completion(error);
            }};
}

} // namespace ferrolin
