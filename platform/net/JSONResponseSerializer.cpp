/*
 * Judges a response first, parses its body second, and joins the two outcomes into one Result.
 * validationError looks at the status and then at the content type; parsedJson narrows the text by
 * the list bounds and hands the rest to QJsonDocument. serialize runs both whatever the first one
 * says, and a refused response carries its parsed body in the error too. The settings are plain
 * members without a lock, so they must not change while another thread serializes.
 */
#include "platform/net/JSONResponseSerializer.h"

#include "platform/net/JSONListCut.h"
#include "platform/net/NetLog.h"
#include "platform/net/PageElements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace net {

namespace {

// Whitespace counts as no body: "\r\n" trims to nothing, so it skips both the content-type check
// and the parser.
bool isBlank(const QByteArray& body) {
    return body.trimmed().isEmpty();
}

// The text narrows in steps, from the whole body to the cut text to the chosen elements. A step
// that yields nothing passes on the text before it, so the parser still has the last word on
// whether the body is JSON.
std::optional<QJsonValue> parsedJson(const HTTPResponse& response,
                                     const std::optional<ListBounds>& listBounds) {
    std::optional<JSONListCut::Cut> cut;
    if (listBounds)
        cut = JSONListCut::of(response.body, *listBounds);
    // Refers to the text without copying it, which holds because `cut` and `response` both outlive
    // it.
    const QByteArray& kept = cut ? cut->text : response.body;
    // The page's elements not chosen were parsed alone and dropped: only those chosen are
    // parsed with the rest.
    std::optional<QByteArray> chosen;
    // The choice works on the text already cut, so elements beyond the page bound are not offered
    // to it.
    if (listBounds && listBounds->choosePage)
        chosen = PageElements::chosen(kept, listBounds->choosePage);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(chosen ? *chosen : kept, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return std::nullopt;
    // Reported only after a successful parse, so a refused body does not log a cut as well. The
    // query and user info stay out of the log because they can carry private values.
    if (cut)
        qCWarning(netLog,
                  "An answer of %s listed more than is read; %lld elements of its lists "
                  "were left out",
                  qPrintable(response.url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)),
                  static_cast<long long>(cut->elementsLeftOut));
    if (document.isArray())
        return QJsonValue(document.array());
    return QJsonValue(document.object());
}

QString reasonPhrase(int statusCode) {
    switch (statusCode) {
    case 400:
        return QStringLiteral("bad request");
    case 401:
        return QStringLiteral("unauthorized");
    case 403:
        return QStringLiteral("forbidden");
    case 404:
        return QStringLiteral("not found");
    case 409:
        return QStringLiteral("conflict");
    case 422:
        return QStringLiteral("unprocessable entity");
    case 429:
        return QStringLiteral("too many requests");
    case 500:
        return QStringLiteral("internal server error");
    case 502:
        return QStringLiteral("bad gateway");
    case 503:
        return QStringLiteral("service unavailable");
    // A status without a phrase is shown by its number: 418 gives "status 418", and the whole
    // description reads "Request failed: status 418 (418)".
    default:
        return QStringLiteral("status %1").arg(statusCode);
    }
}

} // namespace

JSONResponseSerializer::JSONResponseSerializer()
    : acceptableContentTypes_({QStringLiteral("application/json"), QStringLiteral("text/json"),
                               QStringLiteral("text/javascript"),
                               QStringLiteral("application/vnd.api+json")}) {}

void JSONResponseSerializer::setAcceptableStatusCodes(int first, int last) {
    firstAcceptableStatus_ = first;
    lastAcceptableStatus_ = last;
}

// Both ends are included: with the defaults 299 passes and 300 does not.
bool JSONResponseSerializer::isAcceptableStatus(int statusCode) const {
    return statusCode >= firstAcceptableStatus_ && statusCode <= lastAcceptableStatus_;
}

void JSONResponseSerializer::setAcceptableContentTypes(QSet<QString> types) {
    acceptableContentTypes_ = std::move(types);
}

void JSONResponseSerializer::addAcceptableContentType(const QString& type) {
    // The set matches exact text, so a type added here is stored in lower case;
    // setAcceptableContentTypes keeps its set as given.
    acceptableContentTypes_.insert(type.toLower());
}

std::optional<NetworkError>
JSONResponseSerializer::validationError(const HTTPResponse& response) const {
    // The status comes first, so a 500 with an HTML page reports the status and not the content
    // type.
    if (!isAcceptableStatus(response.statusCode)) {
        NetworkError error = NetworkError::withCode(NetworkError::badServerResponse);
        error.description = QStringLiteral("Request failed: %1 (%2)")
                                .arg(reasonPhrase(response.statusCode))
                                .arg(response.statusCode);
        return error;
    }
    if (!isBlank(response.body) && !acceptableContentTypes_.contains(response.mimeType())) {
        NetworkError error = NetworkError::withCode(NetworkError::cannotDecodeContentData);
        error.description = QStringLiteral("Request failed: unacceptable content-type: %1")
                                .arg(response.mimeType());
        return error;
    }
    return std::nullopt;
}

JSONResponseSerializer::Result
JSONResponseSerializer::serialize(const HTTPResponse& response) const {
    Result result;
    result.error = validationError(response);
    // The status plays no part here: a 422 with a JSON body is still parsed.
    const bool jsonBody =
        !isBlank(response.body) && acceptableContentTypes_.contains(response.mimeType());
    if (jsonBody)
        result.responseObject = parsedJson(response, listBounds_);
    // An error from validation wins: a 500 whose JSON is broken stays badServerResponse, with no
    // response object. Only a response that passed validation can become cannotParseResponse.
    if (result.error) {
        result.error->statusCode = response.statusCode;
        result.error->responseBody = response.body;
        result.error->responseObject = result.responseObject;
    } else if (jsonBody && !result.responseObject) {
        NetworkError error = NetworkError::withCode(NetworkError::cannotParseResponse);
        error.statusCode = response.statusCode;
        error.responseBody = response.body;
        result.error = error;
    }
    return result;
}

} // namespace net
