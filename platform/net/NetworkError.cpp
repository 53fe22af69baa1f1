/*
 * Maps the transport failures Qt reports onto this layer's codes, and codes onto sentences for
 * people. codeFor only picks a code; withCode pairs a code with the text from descriptionFor. The
 * two switches are independent, so a new code needs its own case in descriptionFor or it reads as
 * an unknown error.
 */
#include "platform/net/NetworkError.h"

#include "platform/coding/DecodingError.h"

namespace net {

NetworkError NetworkError::withCode(int code) {
    // The status stays -1 and the body empty; a caller that has a response fills them in
    // afterwards, as JSONResponseSerializer does.
    NetworkError error;
    error.code = code;
    error.description = descriptionFor(code);
    return error;
}

int NetworkError::codeFor(QNetworkReply::NetworkError error, bool certificateRejected) {
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return cancelled;
    case QNetworkReply::TimeoutError:
    // Here and below, a proxy's failure shares the code of the same failure at the server, so
    // callers cannot tell the two apart by code.
    case QNetworkReply::ProxyTimeoutError:
        return timedOut;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    // The connection closed after the request went out, and it may not be sent again.
    case QNetworkReply::ContentReSendError:
        return networkConnectionLost;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return notConnectedToInternet;
    // Qt reports a single error for a failed handshake, so the caller's flag is what separates a
    // rejected certificate (-1202) from any other TLS failure (-1200).
    case QNetworkReply::SslHandshakeFailedError:
        return certificateRejected ? serverCertificateUntrusted : secureConnectionFailed;
    case QNetworkReply::TooManyRedirectsError:
    // Qt gives this error for a redirect from https to http; it shares the code of a redirect
    // limit reached.
    case QNetworkReply::InsecureRedirectError:
        return httpTooManyRedirects;
    case QNetworkReply::ProtocolUnknownError:
        return unsupportedURL;
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return badServerResponse;
    // Errors that Qt derives from an HTTP status, such as ContentNotFoundError for a 404, also end
    // here.
    default:
        return unknown;
    }
}

QString NetworkError::descriptionFor(int code) {
    switch (code) {
    case cancelled:
        return QStringLiteral("cancelled");
    case badURL:
        return QStringLiteral("unsupported URL");
    case timedOut:
        return QStringLiteral("The request timed out.");
    // Has the same text as badURL; only the code tells them apart.
    case unsupportedURL:
        return QStringLiteral("unsupported URL");
    case cannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case cannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case networkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case httpTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case notConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case badServerResponse:
        return QStringLiteral("The server returned a bad response.");
    case cannotDecodeContentData:
        return QStringLiteral("The server returned content of an unacceptable type.");
    case cannotParseResponse:
        // The text is borrowed from the decoding errors, so a body that is not JSON reads like any
        // other corrupted data.
        return coding::DecodingError::localizedDescription(
            coding::DecodingError::Kind::dataCorrupted);
    case fileDoesNotExist:
        return QStringLiteral("The file doesn't exist.");
    case noPermissionsToReadFile:
        return QStringLiteral("The file couldn't be opened because you don't have permission to "
                              "view it.");
    case dataLengthExceedsMaximum:
        return QStringLiteral("The server's answer is too large.");
    case secureConnectionFailed:
        return QStringLiteral("An SSL error has occurred and a secure connection to the server "
                              "cannot be made.");
    case serverCertificateUntrusted:
        return QStringLiteral("The certificate for this server is invalid.");
    // Of the declared codes only `unknown` gets here, along with numbers outside the enum.
    default:
        return QStringLiteral("An unknown error occurred.");
    }
}

} // namespace net
