// Promises for the multi-step flows of the app: a value that arrives later, or an error.
//
// A promise settles once, as fulfilled with a value or as rejected with an error, from any
// thread. Every step attached to it (then, map, done, catchError, recover, ensure) runs later
// on the main queue, never inside the call that attaches it, and in the order the steps of one
// chain depend on each other. A rejection skips the value steps of the chain and reaches the
// next catchError or recover step with the error exactly as it was raised: a std::exception_ptr
// holding the thrown value, which callers test for their own error types with errorAs<E>().
// An exception thrown by a step rejects the promise that step returns.
//
// By default, catchError and recover pass over errors that report a cancellation (see
// CancellableError), so a flow that the user stopped ends without an error being shown.
#pragma once

#include "platform/async/AsyncLog.h"
#include "platform/async/CancellableError.h"
#include "platform/foundation/DispatchQueue.h"

#include <QtGlobal>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace async {

/// Which errors a catchError or recover step sees.
enum class CatchPolicy { allErrorsExceptCancellation, allErrors };

/// Whether `error` holds a CancellableError that reports a cancellation.
inline bool isCancellation(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const CancellableError& cancellable) {
        return cancellable.isCancelled();
    } catch (...) {
        return false;
    }
}

/// The error held by `error` when it is an `E` (or derives from it); nothing otherwise.
template <class E> std::optional<E> errorAs(const std::exception_ptr& error) {
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const E& matching) {
        return matching;
    } catch (...) {
        return std::nullopt;
    }
}

template <class T> class Promise;
template <class T> class Resolver;

namespace detail {

/// What a promise of T keeps as its value; a promise of void keeps an empty marker.
template <class T> using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// The shared state of one promise. Invariant: once `result_` is set it never changes, so
/// observers may read it without the lock after settling.
template <class T> class State {
public:
    using Result = std::variant<Stored<T>, std::exception_ptr>;
    using Observer = std::function<void(const Result&)>;

    void settle(Result result) {
        std::vector<Observer> observers;
        {
            std::lock_guard lock(mutex_);
            if (result_)
                return;
            result_ = std::move(result);
            observers.swap(observers_);
        }
        for (Observer& observer : observers)
            observer(*result_);
    }

    /// Calls `observer` with the result once there is one, on the thread that settles (or at
    /// once when already settled).
    void observe(Observer observer) {
        {
            std::lock_guard lock(mutex_);
            if (!result_) {
                observers_.push_back(std::move(observer));
                return;
            }
        }
        observer(*result_);
    }

    std::optional<Result> result() const {
        std::lock_guard lock(mutex_);
        return result_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<Result> result_;
    std::vector<Observer> observers_;
};

template <class R> struct PromiseTraits : std::false_type {};
template <class U> struct PromiseTraits<Promise<U>> : std::true_type { using ValueType = U; };

/// Calls `body` with the stored value, or with nothing for a promise of void.
template <class F, class V> decltype(auto) callWith(F& body, const V& value) {
    if constexpr (std::is_same_v<V, std::monostate>)
        return body();
    else
        return body(value);
}

} // namespace detail

/// The one party that may settle a promise. Copies share the promise; only the first call to
/// fulfill, reject or resolve counts, later ones are ignored.
template <class T> class Resolver {
public:
    using Value = detail::Stored<T>;
    using Result = typename detail::State<T>::Result;

    explicit Resolver(std::shared_ptr<detail::State<T>> state) : state_(std::move(state)) {}

    void fulfill() requires std::is_void_v<T> { state_->settle(Result(std::in_place_index<0>)); }
    void fulfill(Value value) requires(!std::is_void_v<T>) {
        state_->settle(Result(std::in_place_index<0>, std::move(value)));
    }
    void reject(std::exception_ptr error) {
        if (!error)
            error = std::make_exception_ptr(std::logic_error("promise rejected without an error"));
        state_->settle(Result(std::in_place_index<1>, std::move(error)));
    }
    /// Rejects with `error` itself, so catch steps can test for its type.
    template <class E>
    requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>) void reject(E error) {
        reject(std::make_exception_ptr(std::move(error)));
    }
    void resolve(const Result& result) { state_->settle(result); }

private:
    std::shared_ptr<detail::State<T>> state_;
};

template <class T> class Promise {
public:
    using Value = detail::Stored<T>;
    using Result = typename detail::State<T>::Result;

    /// Runs `body` at once with the resolver of the new promise. An exception thrown by
    /// `body` rejects the promise.
    explicit Promise(const std::function<void(Resolver<T>)>& body)
        : state_(std::make_shared<detail::State<T>>()) {
        Resolver<T> resolver(state_);
        try {
            body(resolver);
        } catch (...) {
            resolver.reject(std::current_exception());
        }
    }

    /// A promise that is still open, with the resolver that settles it.
    static std::pair<Promise, Resolver<T>> pending() {
        Promise promise;
        return {promise, Resolver<T>(promise.state_)};
    }
    static Promise value() requires std::is_void_v<T> {
        auto [promise, resolver] = pending();
        resolver.fulfill();
        return promise;
    }
    static Promise value(Value value) requires(!std::is_void_v<T>) {
        auto [promise, resolver] = pending();
        resolver.fulfill(std::move(value));
        return promise;
    }
    template <class E> static Promise rejected(E error) {
        auto [promise, resolver] = pending();
        resolver.reject(std::move(error));
        return promise;
    }

    bool isPending() const { return !state_->result(); }
    bool isFulfilled() const {
        auto result = state_->result();
        return result && result->index() == 0;
    }
    bool isRejected() const {
        auto result = state_->result();
        return result && result->index() == 1;
    }

    /// Continues with the promise that `body` returns for the value.
    template <class F> auto then(F body) const {
        using R = std::decay_t<decltype(detail::callWith(body, std::declval<const Value&>()))>;
        static_assert(detail::PromiseTraits<R>::value,
                      "then() needs a step that returns a promise; map() takes a plain value");
        using U = typename detail::PromiseTraits<R>::ValueType;
        auto [next, resolver] = Promise<U>::pending();
        auto step = std::make_shared<F>(std::move(body));
        // Structured bindings are copied by init-captures: Clang before 16 cannot capture them.
        state_->observe([step, resolver = resolver](const Result& result) mutable {
            if (result.index() == 1) {
                resolver.reject(std::get<1>(result));
                return;
            }
            foundation::DispatchQueue::main().async(
                [step, resolver, value = std::get<0>(result)]() mutable {
                    try {
                        detail::callWith(*step, value).pipeTo(resolver);
                    } catch (...) {
                        resolver.reject(std::current_exception());
                    }
                });
        });
        return next;
    }

    /// Continues with the plain value that `body` makes of the value (a promise of void when
    /// `body` returns nothing).
    template <class F> auto map(F body) const {
        using U = std::decay_t<decltype(detail::callWith(body, std::declval<const Value&>()))>;
        auto [next, resolver] = Promise<U>::pending();
        auto step = std::make_shared<F>(std::move(body));
        state_->observe([step, resolver = resolver](const Result& result) mutable {
            if (result.index() == 1) {
                resolver.reject(std::get<1>(result));
                return;
            }
            foundation::DispatchQueue::main().async(
                [step, resolver, value = std::get<0>(result)]() mutable {
                    try {
                        if constexpr (std::is_void_v<U>) {
                            detail::callWith(*step, value);
                            resolver.fulfill();
                        } else {
                            resolver.fulfill(detail::callWith(*step, value));
                        }
                    } catch (...) {
                        resolver.reject(std::current_exception());
                    }
                });
        });
        return next;
    }

    /// Hands the value to `body`, which returns nothing; the chain goes on without a value.
    template <class F> Promise<void> done(F body) const {
        return map([step = std::move(body)](const auto&... value) mutable { step(value...); });
    }

    /// Hands a rejection to `body` (which takes the std::exception_ptr). This ends the chain.
    template <class F>
    void catchError(F body, CatchPolicy policy = CatchPolicy::allErrorsExceptCancellation) const {
        auto step = std::make_shared<F>(std::move(body));
        state_->observe([step, policy](const Result& result) {
            if (result.index() == 0 || skips(policy, std::get<1>(result)))
                return;
            foundation::DispatchQueue::main().async([step, error = std::get<1>(result)] {
                try {
                    (*step)(error);
                } catch (...) {
                    qCCritical(asyncLog,
                               "A promise's catch step threw an exception; it was dropped");
                }
            });
        });
    }

    /// Replaces a rejection with the promise that `body` returns for the error; a fulfilled
    /// value passes unchanged.
    template <class F>
    Promise recover(F body, CatchPolicy policy = CatchPolicy::allErrorsExceptCancellation) const {
        auto [next, resolver] = pending();
        auto step = std::make_shared<F>(std::move(body));
        state_->observe([step, resolver = resolver, policy](const Result& result) mutable {
            if (result.index() == 0 || skips(policy, std::get<1>(result))) {
                resolver.resolve(result);
                return;
            }
            foundation::DispatchQueue::main().async(
                [step, resolver, error = std::get<1>(result)]() mutable {
                    try {
                        Promise replacement = (*step)(error);
                        replacement.pipeTo(resolver);
                    } catch (...) {
                        resolver.reject(std::current_exception());
                    }
                });
        });
        return next;
    }

    /// Runs `body` once the promise settles either way; the result passes on unchanged.
    template <class F> Promise ensure(F body) const {
        auto [next, resolver] = pending();
        auto step = std::make_shared<F>(std::move(body));
        state_->observe([step, resolver = resolver](const Result& result) mutable {
            foundation::DispatchQueue::main().async([step, resolver, result]() mutable {
                try {
                    (*step)();
                    resolver.resolve(result);
                } catch (...) {
                    resolver.reject(std::current_exception());
                }
            });
        });
        return next;
    }

    /// Settles `resolver` as this promise settles, with no hop through the main queue.
    void pipeTo(Resolver<T> resolver) const {
        state_->observe([resolver](const Result& result) mutable { resolver.resolve(result); });
    }

private:
    template <class> friend class Promise;

    Promise() : state_(std::make_shared<detail::State<T>>()) {}

    static bool skips(CatchPolicy policy, const std::exception_ptr& error) {
        return policy == CatchPolicy::allErrorsExceptCancellation && isCancellation(error);
    }

    std::shared_ptr<detail::State<T>> state_;
};

/// Starts a chain with the promise that `body` returns; an exception thrown by `body` gives a
/// rejected promise. Runs `body` at once.
template <class F> auto firstly(F body) -> std::decay_t<decltype(body())> {
    using R = std::decay_t<decltype(body())>;
    static_assert(detail::PromiseTraits<R>::value, "firstly() needs a step that returns a promise");
    try {
        return body();
    } catch (...) {
        return R::rejected(std::current_exception());
    }
}

} // namespace async
