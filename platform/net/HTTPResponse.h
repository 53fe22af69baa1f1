// A response as it arrived: address, status, headers and the raw body.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace net {

struct HTTPResponse {
    QUrl url;
    int statusCode = -1;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /// The value of `name` (compared without case); empty when absent.
    QByteArray header(const QByteArray& name) const;
    /// The media type of the body, lower case and without parameters ("application/json").
    QString mimeType() const;
};

} // namespace net
