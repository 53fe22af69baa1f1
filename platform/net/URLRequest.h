// A request as the session manager sends it: address, method, headers, body and time-out.
#pragma once

#include "platform/net/MultipartFormData.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <utility>

namespace net {

struct URLRequest {
    using Header = std::pair<QByteArray, QByteArray>;

    /// The time-out of a request when nobody sets another.
    static constexpr std::chrono::milliseconds defaultTimeoutInterval{60000};

    QUrl url;
    QByteArray httpMethod = "GET";
    QList<Header> headers;
    QByteArray httpBody;
    /// When present, the body is this form and `httpBody` is not sent.
    std::optional<MultipartFormData> multipartBody;
    /// How long the request may go without any progress before it fails as timed out.
    std::chrono::milliseconds timeoutInterval = defaultTimeoutInterval;
    /// Values that travel with the request inside this process and are never sent.
    QVariantMap properties;

    /// Sets `header` to `value`, replacing a header of the same name (names compare without case).
    void setValue(const QByteArray& value, const QByteArray& header);
    /// The value of `header`, when set.
    std::optional<QByteArray> value(const QByteArray& header) const;
};

} // namespace net
