// The one HTTP client of the service's REST interface.
//
// Every request gets the session, locale and device headers, read at the moment it is sent;
// relative paths resolve against the client's versioned base URL. A request ends in exactly
// one of its callbacks and is never retried. Failures become a ZRAPIError; each failure is
// reported to the tracker as "APIRequest:fail". An error the service marks as the end of the
// session first reports "APIError:Logout" and runs the logout action, so for one such
// response the order is: "APIError:Logout", logout action, failure callback, "APIRequest:fail".
//
// An answer longer than `maximumAnswerBytes` fails (dataLengthExceedsMaximum) before it is
// read; the session layer parses answers off the main thread. A request that names how far its
// lists are read has them cut before they are parsed, so a longer list costs no more to read
// than the bound; what is cut is logged.
//
// The session id goes only to the service itself: a request to another origin (an absolute
// URL on another scheme, host or port) carries no "Authorization" header.
//
// Immediate failures (no base URL, a path that makes no URL, a request that cannot be built)
// call `failure` on the caller's thread before the call returns; every other completion runs
// on the main thread. Requests may be started from any thread.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Lib/Tracker.h"
#include "platform/net/SessionManager.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <memory>

namespace ferrolin {

class ZRAPIClient : public net::SessionManager, public ZRAPIClientProtocol {
public:
    using LogoutAction = std::function<void()>;

    struct Constants {
        static constexpr const char* apiErrorLogoutEvent = "APIError:Logout";
        static constexpr const char* apiRequestFailedEvent = "APIRequest:fail";
    };

    /// The media type of the service's requests and answers.
    static constexpr const char* contentType = "application/vnd.api+json";
    /// The largest answer read (16 MiB), unless the session configuration sets another: the
    /// largest page the service sends is far below it, and a longer answer (a broken or hostile
    /// peer) would take the memory and the time of the whole app to parse.
    static constexpr qint64 maximumAnswerBytes = 16 * 1024 * 1024;

    /// A client on `baseURL` (none: every request fails at once). `tracker` is held weakly;
    /// `logoutAction` runs when the service ends the session.
    ZRAPIClient(std::optional<QUrl> baseURL,
                const std::optional<net::SessionConfiguration>& sessionConfiguration,
                std::weak_ptr<Tracker> tracker, LogoutAction logoutAction);

    std::shared_ptr<Tracker> tracker() const { return tracker_.lock(); }
    void setTracker(std::weak_ptr<Tracker> tracker) { tracker_ = std::move(tracker); }

    void get(const QString& path, const std::optional<Parameters>& parameters, Success success,
             Failure failure, BodyConstructor bodyConstructor = nullptr) override;
    void post(const QString& path, const std::optional<Parameters>& parameters, Success success,
              Failure failure, BodyConstructor bodyConstructor = nullptr) override;
    void put(const QString& path, const std::optional<Parameters>& parameters, Success success,
             Failure failure, BodyConstructor bodyConstructor = nullptr) override;
    void delete_(const QString& path, const std::optional<Parameters>& parameters, Success success,
                 Failure failure, BodyConstructor bodyConstructor = nullptr) override;
    void perform(const QString& method, const QString& path,
                 const std::optional<Parameters>& parameters, Success success, Failure failure,
                 BodyConstructor bodyConstructor = nullptr) override;
    void performReadingLists(const QString& method, const QString& path,
                             const std::optional<Parameters>& parameters,
                             const net::ListBounds& listBounds, Success success,
                             Failure failure) override;

    /// A request (not sent) for a page of the service's web application: `url` with its query
    /// replaced by `queryItems`, and the session's "Authorization" header when `url` is on the
    /// service's own origin.
    static net::URLRequest htmlRequestFor(const QUrl& url,
                                          const QList<QPair<QString, QString>>& queryItems);

    /// The "Authorization" value for `sessionId` (the quotes stay when it is empty).
    static QByteArray authorizationValue(const QString& sessionId);
    /// Whether `url` has the scheme, host and port of `serviceURL`.
    static bool isSameOrigin(const QUrl& url, const QUrl& serviceURL);

private:
    ZRAPIError errorWith(const net::TaskResult& result, const QString& path, int statusCode);
    static QString getSessionID();
    void addRequestHeaders();
    void send(const QString& method, const QString& path,
              const std::optional<Parameters>& parameters, BodyConstructor bodyConstructor,
              const std::optional<net::ListBounds>& listBounds, Success success, Failure failure);
    void start(const net::URLRequest& request, const QString& method, const QString& path,
               const std::optional<net::ListBounds>& listBounds, Success success, Failure failure);

    std::weak_ptr<Tracker> tracker_;
    const LogoutAction logoutAction_;
};

} // namespace ferrolin
