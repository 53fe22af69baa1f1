// The error value of the HTTP session client: a domain, a code and a description, with the
// HTTP status and the response body when a response arrived.
//
// Codes are the well-known URL-loading codes that callers test for (a cancelled request is
// -999 whatever caused the transfer to stop). The description is meant for people, not for
// decisions.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QNetworkReply>
#include <QString>
#include <optional>

namespace net {

struct NetworkError {
    /// The domain of every error of this layer.
    static constexpr const char* urlErrorDomain = "URLErrorDomain";

    enum Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        fileDoesNotExist = -1100,
        noPermissionsToReadFile = -1102,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateUntrusted = -1202,
    };

    QString domain = QString::fromLatin1(urlErrorDomain);
    int code = unknown;
    QString description;
    /// The HTTP status of the response, -1 when none arrived.
    int statusCode = -1;
    /// The raw body of the response that was rejected; empty when none arrived.
    QByteArray responseBody;
    /// The body parsed as JSON, when the response was rejected but its body parsed.
    std::optional<QJsonValue> responseObject;

    /// An error of this layer's domain with `code` and its usual description.
    static NetworkError withCode(int code);
    /// The code for a transport failure that Qt reported; `certificateRejected` tells whether
    /// the TLS peer's certificate failed evaluation before the handshake failed.
    static int codeFor(QNetworkReply::NetworkError error, bool certificateRejected = false);
    /// The usual description of `code`.
    static QString descriptionFor(int code);

    bool isCancelled() const { return code == cancelled; }
};

} // namespace net
