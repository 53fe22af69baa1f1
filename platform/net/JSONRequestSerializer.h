// Builds requests for a JSON service.
//
// GET, HEAD and DELETE requests carry their parameters in the query string, in the order
// given; every other method carries them as a JSON object body. Each request gets the default
// headers as they stand at the moment it is built, so callers may replace a default header
// just before each request (the session id, the locale). Default headers and the time-out may
// be changed and read from any thread.
#pragma once

#include "platform/net/NetworkError.h"
#include "platform/net/RequestParameters.h"
#include "platform/net/URLRequest.h"

#include <QMutex>
#include <functional>
#include <variant>

namespace net {

class JSONRequestSerializer {
public:
    using Result = std::variant<URLRequest, NetworkError>;
    using BodyConstructor = std::function<void(MultipartFormData&)>;

    /// Sets the default header `header` to `value` (replacing it); an empty optional removes it.
    void setValue(const std::optional<QByteArray>& value, const QByteArray& header);
    std::optional<QByteArray> value(const QByteArray& header) const;
    QList<URLRequest::Header> defaultHeaders() const;

    std::chrono::milliseconds timeoutInterval() const;
    void setTimeoutInterval(std::chrono::milliseconds interval);

    /// A request for `method` on `url` with `parameters`, or an error when `url` is not an
    /// absolute http(s) address.
    Result request(const QByteArray& method, const QUrl& url,
                   const std::optional<RequestParameters>& parameters) const;
    /// A multipart form request: `parameters` become form fields, then `constructBody` (when
    /// given) is called once to append further parts.
    Result multipartFormRequest(const QByteArray& method, const QUrl& url,
                                const std::optional<RequestParameters>& parameters,
                                const BodyConstructor& constructBody) const;

    /// Whether `method` carries its parameters in the query string.
    static bool encodesParametersInQuery(const QByteArray& method);

private:
    std::optional<URLRequest> baseRequest(const QByteArray& method, const QUrl& url) const;

    mutable QMutex mutex_;
    QList<URLRequest::Header> defaultHeaders_;
    std::chrono::milliseconds timeoutInterval_ = URLRequest::defaultTimeoutInterval;
};

} // namespace net
