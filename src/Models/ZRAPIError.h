// The one error value of a failed call to the service.
//
// The HTTP client builds it from the error body the service sent ({"errors": [{"title",
// "code", "detail"}]}), or from the error of the session layer when no such body arrived, and
// asks it whether the failure ends the session. Building one never fails: a missing or
// mistyped member falls back to the defaults. It is a plain value, safe to copy and to throw.
#pragma once

#include "platform/net/NetworkError.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRAPIError : public std::exception {
public:
    /// Fixed titles of failures that never reached the service.
    struct DefaultErrorMessages {
        static QString incorrectRequestParams() { return u"Unexpected API Request Parameters"_qs; }
        static QString incorrectResponseType() { return u"Unexpected API Response Type"_qs; }
    };

    /// The code the session layer gives a cancelled request.
    static constexpr int cancelledCode = -999;

    /// The default message as title; status and code -1, no details, fatality unknown.
    ZRAPIError();
    explicit ZRAPIError(const QString& errorTitle);
    /// The error that a service error body describes; status -1, fatality unknown.
    explicit ZRAPIError(const QJsonObject& json);
    /// The same, with the HTTP status and the fatality that status and request path imply.
    ZRAPIError(const QJsonObject& json, int status, const QString& path);
    /// The error of a request that got no service error body: the session layer's description
    /// (read as a percent-encoded title, like a body's) and code; status -1, never fatal. The
    /// session layer's error stays available as `networkError()`.
    explicit ZRAPIError(const net::NetworkError& error);

    /// "Unexpected API Request Parameters"; one shared instance.
    static const ZRAPIError& incorrectRequestError();
    /// "Unexpected API Response Type"; one shared instance.
    static const ZRAPIError& incorrectResponseError();
    /// "No programs found"; one shared instance.
    static const ZRAPIError& noProgramsFoundError();
    /// "Unknown error"; a new value on every call.
    static ZRAPIError unknownError();

    /// The code and description by which any of these errors is known where an error is
    /// reported only generically, without the service's status and title (the same for all).
    static constexpr int genericCode = 1;
    static QString genericDescription() {
        return u"The operation couldn\u2019t be completed. (ferrolin.ZRAPIError error 1.)"_qs;
    }

    /// The message to show.
    const QString& title() const { return title_; }
    /// The HTTP status of the response that carried the error; -1 when unknown.
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    /// The code of the body, or of the session layer's error; -1 when none.
    int code() const { return code_; }
    /// The "detail" objects of the first error, when it held an array of objects.
    const std::optional<std::vector<QVariantMap>>& details() const { return details_; }
    /// Whether the failure ends the session; unknown (treated as not fatal) unless the error
    /// was built with a status and a path.
    std::optional<bool> isFatal() const { return isFatal_; }
    void setIsFatal(std::optional<bool> isFatal) { isFatal_ = isFatal; }
    /// The session layer's error this one was made from, when it was.
    const std::optional<net::NetworkError>& networkError() const { return networkError_; }

    bool unauthorized() const { return status_ == 401; }
    bool forbidden() const { return status_ == 403; }
    bool notFound() const { return status_ == 404; }
    /// Whether the request was cancelled; looks at the code, not at the status.
    bool cancelled() const { return code_ == cancelledCode; }

    /// The title, for logs of a caught exception.
    const char* what() const noexcept override { return whatText_.constData(); }

private:
    void readBody(const QJsonObject& json);
    void setTitle(const QString& title);
    static bool isFatalFor(int status, const QString& path);

    QString title_;
    int status_ = -1;
    int code_ = -1;
    std::optional<std::vector<QVariantMap>> details_;
    std::optional<bool> isFatal_;
    std::optional<net::NetworkError> networkError_;
    QByteArray whatText_;
};

} // namespace ferrolin
