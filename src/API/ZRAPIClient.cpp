/*
 * Sends requests to the service with its session, locale and device headers, and turns failures
 * into service errors. Every verb ends in send, which builds the request on the calling thread,
 * and then in start, which runs the transfer on the client's own thread. A failed transfer passes
 * through errorWith, where a fatal service error triggers the logout action before the caller
 * hears of the failure. Session credentials are attached only to requests for the service's own
 * origin.
 */
#include "API/ZRAPIClient.h"

#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "Lib/UniqueIdentifier.h"
#include "platform/foundation/Bundle.h"

#include <QJsonObject>
#include <QThread>
#include <QUrlQuery>

namespace ferrolin {

namespace {

// One constant for setting and for removing the header, so the two cannot drift apart.
const QByteArray authorizationHeader = "Authorization";
const QByteArray localeHeader = "X-ZR-Locale";
const QByteArray uniqueIdHeader = "X-ZR-Unique-ID";

/// The named parameters, when `parameters` holds them.
std::optional<net::RequestParameters>
namedParameters(const std::optional<ZRAPIClientProtocol::Parameters>& parameters) {
    // Gives none both for missing parameters and for parameters held in another form.
    if (!parameters)
        return std::nullopt;
    if (const auto* named = std::get_if<net::RequestParameters>(&*parameters))
        return *named;
    return std::nullopt;
}

// Header names do not depend on case, so an exact comparison could leave a differently written
// credential header in place.
void removeHeader(net::URLRequest& request, const QByteArray& name) {
    request.headers.removeIf([&](const net::URLRequest::Header& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

/// `given` (or the default configuration) with the bound of the service's answers, unless it
/// sets one of its own.
net::SessionConfiguration withAnswerBound(const std::optional<net::SessionConfiguration>& given) {
    // Works on a copy; the caller's configuration is not changed.
    net::SessionConfiguration configuration = given.value_or(net::SessionConfiguration());
    if (!configuration.maximumResponseBytes)
        configuration.maximumResponseBytes = ZRAPIClient::maximumAnswerBytes;
    return configuration;
}

} // namespace

// The tracker is held weakly, so the client does not keep it alive and has to cope with its
// absence. The logout action may be empty.
ZRAPIClient::ZRAPIClient(std::optional<QUrl> baseURL,
                         const std::optional<net::SessionConfiguration>& sessionConfiguration,
                         std::weak_ptr<Tracker> tracker, LogoutAction logoutAction)
    : net::SessionManager(std::move(baseURL), withAnswerBound(sessionConfiguration)),
      tracker_(std::move(tracker)), logoutAction_(std::move(logoutAction)) {
    // The service's own content type is both sent and accepted. Without the second line, answers
    // of that type would depend on what the serializer accepts by default.
    requestSerializer().setValue(QByteArray(contentType), "Content-Type");
    responseSerializer().addAcceptableContentType(QString::fromLatin1(contentType));
}

void ZRAPIClient::get(const QString& path, const std::optional<Parameters>& parameters,
                      Success success, Failure failure, BodyConstructor bodyConstructor) {
    perform(u"GET"_qs, path, parameters, std::move(success), std::move(failure),
            std::move(bodyConstructor));
}

void ZRAPIClient::post(const QString& path, const std::optional<Parameters>& parameters,
                       Success success, Failure failure, BodyConstructor bodyConstructor) {
    perform(u"POST"_qs, path, parameters, std::move(success), std::move(failure),
            std::move(bodyConstructor));
}

void ZRAPIClient::put(const QString& path, const std::optional<Parameters>& parameters,
                      Success success, Failure failure, BodyConstructor bodyConstructor) {
    perform(u"PUT"_qs, path, parameters, std::move(success), std::move(failure),
            std::move(bodyConstructor));
}

void ZRAPIClient::delete_(const QString& path, const std::optional<Parameters>& parameters,
                          Success success, Failure failure, BodyConstructor bodyConstructor) {
    perform(u"DELETE"_qs, path, parameters, std::move(success), std::move(failure),
            std::move(bodyConstructor));
}

// The plain route: no list bounds, but a multipart body is possible. performReadingLists is the
// reverse, with bounds and no body constructor.
void ZRAPIClient::perform(const QString& method, const QString& path,
                          const std::optional<Parameters>& parameters, Success success,
                          Failure failure, BodyConstructor bodyConstructor) {
    send(method, path, parameters, std::move(bodyConstructor), std::nullopt, std::move(success),
         std::move(failure));
}

void ZRAPIClient::performReadingLists(const QString& method, const QString& path,
                                      const std::optional<Parameters>& parameters,
                                      const net::ListBounds& listBounds, Success success,
                                      Failure failure) {
    send(method, path, parameters, nullptr, listBounds, std::move(success), std::move(failure));
}

// Exactly one of the two callbacks is meant to run. Failures in building the request are reported
// on the calling thread before this returns; later outcomes come from the transfer.
void ZRAPIClient::send(const QString& method, const QString& path,
                       const std::optional<Parameters>& parameters, BodyConstructor bodyConstructor,
                       const std::optional<net::ListBounds>& listBounds, Success success,
                       Failure failure) {
    // Must come before the request is built, because the serializer copies its current header
    // values into it. Setting them each time picks up a session or locale that changed since the
    // last request.
    addRequestHeaders();
    const std::optional<QUrl> url = resolvedURL(path);
    if (!url) {
        failure(ZRAPIError::incorrectRequestError());
        return;
    }
    const std::optional<net::RequestParameters> named = namedParameters(parameters);
    const QByteArray verb = method.toLatin1();
    // A multipart form needs both a body constructor and named parameters; with either missing, an
    // ordinary request is built.
    const net::JSONRequestSerializer::Result built =
        bodyConstructor && named
            ? requestSerializer().multipartFormRequest(verb, *url, named, bodyConstructor)
            : requestSerializer().request(verb, *url, named);
    const auto* request = std::get_if<net::URLRequest>(&built);
    if (!request) {
        failure(ZRAPIError::incorrectRequestError());
        return;
    }
    // A path may resolve to another host. The serializer has already put the session header on the
    // request, so it is taken off this copy before anything is sent.
    net::URLRequest sent = *request;
    if (!isSameOrigin(sent.url, *baseURL()))
        removeHeader(sent, authorizationHeader);

    // On the client's thread the transfer starts at once, without a trip through the event loop.
    if (QThread::currentThread() == thread()) {
        start(sent, method, path, listBounds, std::move(success), std::move(failure));
        return;
    }
    // The transfer belongs to the client's thread; the request is already built.
    QMetaObject::invokeMethod(
        this,
        [this, sent, method, path, listBounds, success = std::move(success),
         failure = std::move(failure)]() mutable {
            // Runs when the client's thread returns to its event loop. As this object is the
            // call's context, Qt drops the queued call if the client is destroyed first, and then
            // neither callback runs.
            start(sent, method, path, listBounds, std::move(success), std::move(failure));
        },
        Qt::QueuedConnection);
}

// Must run on the client's thread; send sees to that.
void ZRAPIClient::start(const net::URLRequest& request, const QString& method, const QString& path,
                        const std::optional<net::ListBounds>& listBounds, Success success,
                        Failure failure) {
    // Taken when the transfer starts, so time spent waiting in the queue does not count in the
    // tracked failure.
    const QDateTime startedAt = QDateTime::currentDateTime();
    // A copy, so the list bounds apply to this request alone and do not leak into the next one.
    net::JSONResponseSerializer serializer = responseSerializer();
    serializer.setListBounds(listBounds);
    dataTask(request, std::move(serializer),
             [this, method, path, startedAt, success = std::move(success),
              failure = std::move(failure)](const net::TaskResult& result) {
                 const int statusCode = result.statusCode();
                 // Success depends on the transfer's error alone; the status code is not examined
                 // here.
                 if (!result.error) {
                     success(result.responseObject);
                     return;
                 }
                 // The order is visible to callers: errorWith may sign the member out, then
                 // failure runs, and only then is the failed request tracked.
                 const ZRAPIError error = errorWith(result, path, statusCode);
                 failure(error);
                 if (auto tracker = tracker_.lock())
                     tracker->trackRequest(QString::fromLatin1(Constants::apiRequestFailedEvent),
                                           method, path, startedAt, statusCode);
             });
}

// Does more than build a value: a fatal error is also tracked and runs the logout action, so call
// it once per failed result.
ZRAPIError ZRAPIClient::errorWith(const net::TaskResult& result, const QString& path,
                                  int statusCode) {
    // Without a JSON object there is no service error to read, so the network error is used. This
    // path cannot lead to a logout.
    if (!result.responseObject || !result.responseObject->isObject())
        return ZRAPIError(result.error.value_or(net::NetworkError()));

    ZRAPIError error(result.responseObject->toObject(), statusCode, path);
    // An error that does not say whether it is fatal counts as not fatal.
    if (error.isFatal().value_or(false)) {
        // Tracked before the logout action runs. A tracker that is gone skips the event but not
        // the logout.
        if (auto tracker = tracker_.lock()) {
            const QString request =
                result.response ? result.response->url.toString(QUrl::FullyEncoded) : QString();
            tracker->track(QString::fromLatin1(Constants::apiErrorLogoutEvent),
                           QJsonObject{{u"request"_qs, request}, {u"status_code"_qs, statusCode}});
        }
        if (logoutAction_)
            logoutAction_();
    }
    return error;
}

QString ZRAPIClient::getSessionID() {
    return SessionCache::sharedInstance().sessionId().value_or(QString());
}

// Changes the shared request serializer, so the values stay there for later requests until they
// are set again.
void ZRAPIClient::addRequestHeaders() {
    requestSerializer().setValue(authorizationValue(getSessionID()), authorizationHeader);
    const QStringList localizations = foundation::Bundle::main().preferredLocalizations();
    // The first localization is the most preferred one; the fallback keeps first() from being
    // called on an empty list.
    const QString locale = localizations.isEmpty() ? u"en_US"_qs : localizations.first();
    requestSerializer().setValue(locale.toUtf8(), localeHeader);
    requestSerializer().setValue(UniqueIdentifier::current().value().toUtf8(), uniqueIdHeader);
}

// The id is put between the quotes as it is, without escaping. Without a stored session the header
// is still formed, with nothing between them.
QByteArray ZRAPIClient::authorizationValue(const QString& sessionId) {
    return "CorvantisAuth sessionId=\"" + sessionId.toUtf8() + '"';
}

// Scheme, host and port must all agree, the first two without regard to case. https without a port
// equals https with port 443, but http on the same host does not match, as its scheme differs.
// Invalid addresses and those without a host match nothing.
bool ZRAPIClient::isSameOrigin(const QUrl& url, const QUrl& serviceURL) {
    const auto defaultPort = [](const QUrl& u) {
        const QString scheme = u.scheme().toLower();
        // The fallback applies only when the address names no port. For other schemes it is -1, so
        // two such addresses still agree if neither names one.
        return u.port(scheme == u"https"_qs ? 443 : scheme == u"http"_qs ? 80 : -1);
    };
    return url.isValid() && serviceURL.isValid() && !url.host().isEmpty() &&
           url.scheme().compare(serviceURL.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(serviceURL.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(url) == defaultPort(serviceURL);
}

// Builds a request for a web page apart from the serializer, so it carries no locale or device
// header. The caller sends it.
net::URLRequest ZRAPIClient::htmlRequestFor(const QUrl& url,
                                            const QList<QPair<QString, QString>>& queryItems) {
    QUrl page = url;
    QUrlQuery query;
    query.setQueryItems(queryItems);
    // Replaces any query already in the address instead of adding to it.
    page.setQuery(query);
    net::URLRequest request;
    request.url = page;
    // Compared with the environment's base address, since no client object is at hand. If none is
    // set, or the page lies elsewhere, the request goes without the session.
    const std::optional<QUrl> service = Environment::sharedInstance().baseUrl();
    if (service && isSameOrigin(page, *service))
        request.setValue(authorizationValue(getSessionID()), authorizationHeader);
    return request;
}

} // namespace ferrolin
