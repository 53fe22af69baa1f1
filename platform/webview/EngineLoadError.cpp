/*
 * Translates in two steps: navigationError passes zero and positive numbers through and hands
 * negative ones to platformCode, which tries the certificate range first and then a table of
 * single codes. Several engine codes share one platform code, so the engine's number cannot be had
 * back from the result. Neither method keeps any state.
 */
#include "platform/webview/EngineLoadError.h"

#include "platform/net/NetworkError.h"

namespace webview {

namespace {

// The engine's network error numbers this layer tells apart.
enum EngineCode : int {
    aborted = -3,
    fileNotFound = -6,
    timedOut = -7,
    accessDenied = -10,
    connectionClosed = -100,
    connectionReset = -101,
    connectionRefused = -102,
    connectionAborted = -103,
    connectionFailed = -104,
    nameNotResolved = -105,
    internetDisconnected = -106,
    sslProtocolError = -107,
    addressUnreachable = -109,
    sslVersionOrCipherMismatch = -113,
    connectionTimedOut = -118,
    nameResolutionFailed = -137,
    firstCertificateError = -299,
    lastCertificateError = -200,
    invalidUrl = -300,
    disallowedUrlScheme = -301,
    unknownUrlScheme = -302,
    tooManyRedirects = -310,
    invalidResponse = -320,
    emptyResponse = -324,
    contentDecodingFailed = -330,
};

} // namespace

int EngineLoadError::platformCode(int engineCode) {
    using net::NetworkError;
    // The numbers are negative, so the "first" bound is the lower one: -299 to -200 inclusive all
    // count as an untrusted certificate, while -300 falls through to the switch as invalidUrl.
    if (engineCode >= firstCertificateError && engineCode <= lastCertificateError)
        return NetworkError::serverCertificateUntrusted;
    switch (engineCode) {
    // WebView::loadingEnded reports this code as a cancelled navigation, not as a failure.
    case aborted:
        return NetworkError::cancelled;
    case fileNotFound:
        return NetworkError::fileDoesNotExist;
    case accessDenied:
        return NetworkError::noPermissionsToReadFile;
    case timedOut:
    case connectionTimedOut:
        return NetworkError::timedOut;
    case connectionRefused:
    case connectionFailed:
    case addressUnreachable:
        return NetworkError::cannotConnectToHost;
    case connectionClosed:
    case connectionReset:
    case connectionAborted:
    case emptyResponse:
        return NetworkError::networkConnectionLost;
    case nameNotResolved:
    case nameResolutionFailed:
        return NetworkError::cannotFindHost;
    case internetDisconnected:
        return NetworkError::notConnectedToInternet;
    case sslProtocolError:
    case sslVersionOrCipherMismatch:
        return NetworkError::secureConnectionFailed;
    case invalidUrl:
        return NetworkError::badURL;
    case disallowedUrlScheme:
    case unknownUrlScheme:
        return NetworkError::unsupportedURL;
    case tooManyRedirects:
        return NetworkError::httpTooManyRedirects;
    case invalidResponse:
        return NetworkError::badServerResponse;
    case contentDecodingFailed:
        return NetworkError::cannotDecodeContentData;
    // A negative number the enum does not list still gets a platform code, so its raw value never
    // reaches the delegate.
    default:
        return NetworkError::unknown;
    }
}

NavigationError EngineLoadError::navigationError(int engineCode, const QString& engineText) {
    // An HTTP status, or a failure the engine gave no number for (none loaded at all).
    if (engineCode >= 0)
        return NavigationError{engineCode, engineText};
    // For example, -102 becomes cannotConnectToHost with the words descriptionFor has for it, and
    // engineText is dropped.
    const int code = platformCode(engineCode);
    return NavigationError{code, net::NetworkError::descriptionFor(code)};
}

} // namespace webview
