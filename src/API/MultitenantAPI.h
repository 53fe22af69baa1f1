// Runs a program lookup that the service describes as a button: the button's method on its
// endpoint (relative to the client's base), with the member's inputs and the screen's
// resolution class and width.
#pragma once

#include "API/Endpoint.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRButtonModel.h"
#include "platform/async/Promise.h"

#include <QMap>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

/// An answer type built from a parsed body; its `fromJSON` throws on a body of the wrong shape.
template <class T>
concept LegacyDecodable = requires(const std::optional<QJsonValue>& body) {
    { T::fromJSON(body) } -> std::same_as<T>;
};

class MultitenantAPI {
public:
    using Inputs = QMap<QString, QString>;

    explicit MultitenantAPI(std::shared_ptr<ZRAPIClientProtocol> client)
        : client_(std::move(client)) {}
    virtual ~MultitenantAPI() = default;

    /// The inputs with "resolution" and "width" set last, in place of inputs of those names.
    static net::RequestParameters parameters(const std::optional<Inputs>& inputs);

    /// Completes exactly once: at once with "Unexpected API Request Parameters" for a button
    /// without endpoint or method (nothing sent); with the answer; with the error the answer
    /// type threw ("Unknown error" for one that is no API error); or with the client's error.
    template <LegacyDecodable T>
    void request(
        const ZRButtonModel& button, const std::optional<Inputs>& inputs,
        std::function<void(const std::optional<T>&, const std::optional<ZRAPIError>&)> completion) {
        auto [success, failure] = Endpoint::callbacks<T>(
            nullptr,
            [](const std::optional<QJsonValue>& body) {
                try {
                    return T::fromJSON(body);
                } catch (const ZRAPIError&) {
                    throw;
                } catch (const std::exception&) {
                    throw unknownError();
                }
            },
            std::nullopt, pairReply<T>(std::move(completion)));
        perform(button, inputs, std::move(success), std::move(failure));
    }

    /// The same as a promise; rejected with a ZRAPIError ("Unknown error" when none came).
    template <LegacyDecodable T>
    async::Promise<T> request(const ZRButtonModel& button, const std::optional<Inputs>& inputs) {
        return async::Promise<T>([this, button, inputs](async::Resolver<T> resolver) {
            request<T>(button, inputs,
                       [resolver](const std::optional<T>& answer,
                                  const std::optional<ZRAPIError>& error) mutable {
                           if (answer)
                               resolver.fulfill(*answer);
                           else
                               resolver.reject(error ? *error : unknownError());
                       });
        });
    }

    static ZRAPIError unknownError() { return ZRAPIError(u"Unknown error"_qs); }

protected:
    /// Sends the button's request; overridable so a test can stand between.
    virtual void perform(const ZRButtonModel& button, const std::optional<Inputs>& inputs,
                         ZRAPIClientProtocol::Success success,
                         ZRAPIClientProtocol::Failure failure);

private:
    std::shared_ptr<ZRAPIClientProtocol> client_;
};

} // namespace ferrolin
