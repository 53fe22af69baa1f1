// What a feature client needs of the HTTP client: one call per method, each ending in exactly
// one of its two callbacks. Feature clients hold it through a shared pointer, so the share
// extension can hand them its own client.
#pragma once

#include "Models/ZRAPIError.h"
#include "platform/net/ListBounds.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/RequestParameters.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>

namespace ferrolin {

class ZRAPIClientProtocol {
public:
    /// Named parameters in the caller's order, or any other value (a list, a text), which a
    /// request carries as no parameters at all.
    using Parameters = std::variant<net::RequestParameters, QVariant>;
    /// Receives the parsed body: an object, an array, or nothing for an empty body.
    using Success = std::function<void(const std::optional<QJsonValue>& responseObject)>;
    /// Receives the error; the HTTP client always passes one.
    using Failure = std::function<void(const std::optional<ZRAPIError>& error)>;
    /// Appends the parts of a multipart upload to the form.
    using BodyConstructor = std::function<void(net::MultipartFormData& formData)>;

    virtual ~ZRAPIClientProtocol() = default;

    virtual void get(const QString& path, const std::optional<Parameters>& parameters,
                     Success success, Failure failure,
                     BodyConstructor bodyConstructor = nullptr) = 0;
    virtual void post(const QString& path, const std::optional<Parameters>& parameters,
                      Success success, Failure failure,
                      BodyConstructor bodyConstructor = nullptr) = 0;
    virtual void put(const QString& path, const std::optional<Parameters>& parameters,
                     Success success, Failure failure,
                     BodyConstructor bodyConstructor = nullptr) = 0;
    /// DELETE (`delete` itself is a keyword).
    virtual void delete_(const QString& path, const std::optional<Parameters>& parameters,
                         Success success, Failure failure,
                         BodyConstructor bodyConstructor = nullptr) = 0;
    virtual void perform(const QString& method, const QString& path,
                         const std::optional<Parameters>& parameters, Success success,
                         Failure failure, BodyConstructor bodyConstructor = nullptr) = 0;
    /// `perform` for an answer of whose lists only the first elements that `listBounds` keeps
    /// are wanted: a client may leave the others unbuilt (the HTTP client cuts them before it
    /// parses), and callers cut what they are given all the same. This default sends the
    /// request as `perform` does.
    virtual void performReadingLists(const QString& method, const QString& path,
                                     const std::optional<Parameters>& parameters,
                                     const net::ListBounds& listBounds, Success success,
                                     Failure failure) {
        Q_UNUSED(listBounds);
        perform(method, path, parameters, std::move(success), std::move(failure));
    }
};

} // namespace ferrolin
