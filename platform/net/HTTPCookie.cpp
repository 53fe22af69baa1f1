/*
 * Converts cookies between the plain value type, Qt's QNetworkCookie and a binary archive, and
 * decides by domain suffix whether a cookie belongs to a host. The archive is a magic number, a
 * version and a count, then the same run of fields for each cookie. The stream carries no field
 * names, so the writer and the reader must agree on order and types. Reading is all or nothing:
 * one bad cookie rejects the list.
 */
#include "platform/net/HTTPCookie.h"

#include <QDataStream>
#include <QIODevice>

namespace net {

bool HTTPCookie::matchesHost(const QString& host) const {
    QString scope = domain.toLower();
    if (scope.startsWith(u'.'))
        scope.remove(0, 1);
    const QString target = host.toLower();
    return !scope.isEmpty() && (target == scope || target.endsWith(u'.' + scope));
}

namespace {

constexpr quint32 archiveMagic = 0x434f4f4b; // "COOK"
constexpr quint16 archiveVersion = 1;

} // namespace

QNetworkCookie HTTPCookie::toNetworkCookie() const {
    QNetworkCookie cookie(name.toUtf8(), value.toUtf8());
    cookie.setDomain(domain);
    cookie.setPath(path);
    if (expiresDate)
        cookie.setExpirationDate(*expiresDate);
    cookie.setSecure(isSecure);
    cookie.setHttpOnly(isHTTPOnly);
    return cookie;
}

HTTPCookie HTTPCookie::fromNetworkCookie(const QNetworkCookie& cookie) {
    HTTPCookie result;
    result.name = QString::fromUtf8(cookie.name());
    result.value = QString::fromUtf8(cookie.value());
    result.domain = cookie.domain();
    result.path = cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path();
    if (!cookie.isSessionCookie())
        result.expiresDate = cookie.expirationDate().toUTC();
    result.isSecure = cookie.isSecure();
    result.isHTTPOnly = cookie.isHttpOnly();
    return result;
}

QByteArray HTTPCookie::archive(const QList<HTTPCookie>& cookies) {
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Fixes how strings and dates are encoded whatever Qt the app is built with; unarchive() has
    // to set the same version.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << archiveMagic << archiveVersion << quint32(cookies.size());
    for (const HTTPCookie& cookie : cookies) {
        // A session cookie still writes a null date after its false flag, so the reader takes the
        // same fields each time.
        stream << cookie.name << cookie.value << cookie.domain << cookie.path
               << bool(cookie.expiresDate) << cookie.expiresDate.value_or(QDateTime())
               << cookie.isSecure << cookie.isHTTPOnly;
    }
    return data;
}

std::optional<QList<HTTPCookie>> HTTPCookie::unarchive(const QByteArray& data) {
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    quint32 count = 0;
    stream >> magic >> version >> count;
    if (stream.status() != QDataStream::Ok || magic != archiveMagic || version != archiveVersion)
        return std::nullopt;
    QList<HTTPCookie> cookies;
    for (quint32 index = 0; index < count; ++index) {
        HTTPCookie cookie;
        bool hasExpiry = false;
        QDateTime expiry;
        stream >> cookie.name >> cookie.value >> cookie.domain >> cookie.path >> hasExpiry >>
            expiry >> cookie.isSecure >> cookie.isHTTPOnly;
        // Checked inside the loop, so a count larger than the data holds ends at the first failed
        // read.
        if (stream.status() != QDataStream::Ok || cookie.name.isEmpty() ||
            (hasExpiry && !expiry.isValid()))
            return std::nullopt;
        if (hasExpiry)
            // In UTC: a date of a damaged archive in some other form could otherwise read
            // back as another date once archived again.
            cookie.expiresDate = expiry.toUTC();
        cookies.append(cookie);
    }
    // Bytes left after the announced number of cookies mean that the count and the data disagree.
    if (!stream.atEnd())
        return std::nullopt;
    return cookies;
}

} // namespace net
