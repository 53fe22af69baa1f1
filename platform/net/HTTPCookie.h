// One HTTP cookie as a value, and its archived form.
//
// The archive is a versioned QDataStream of a list of cookies; reading it back checks the
// version and every field, so a damaged archive gives no cookies rather than wrong ones.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <optional>

namespace net {

struct HTTPCookie {
    QString name;
    QString value;
    QString domain;
    QString path = QStringLiteral("/");
    /// The moment the cookie expires; none for a cookie that lasts for the session.
    std::optional<QDateTime> expiresDate;
    bool isSecure = false;
    bool isHTTPOnly = false;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    /// Whether the cookie goes with requests to `host`: its domain (without a leading dot) is
    /// the host itself or one of the host's parent domains. A cookie without a domain matches
    /// no host.
    bool matchesHost(const QString& host) const;

    QNetworkCookie toNetworkCookie() const;
    static HTTPCookie fromNetworkCookie(const QNetworkCookie& cookie);

    static QByteArray archive(const QList<HTTPCookie>& cookies);
    /// The cookies of `data`, or none when it is not an archive of cookies.
    static std::optional<QList<HTTPCookie>> unarchive(const QByteArray& data);

    friend bool operator==(const HTTPCookie&, const HTTPCookie&) = default;
};

} // namespace net
