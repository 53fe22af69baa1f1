/*
 * Turns a method, a URL and parameters into a URLRequest, or into a badURL error. Both public
 * builders start from baseRequest, which checks the URL and copies the defaults in, and then add
 * what differs: a query, a JSON body or a form. The default headers and the time-out are the
 * shared state; each accessor locks the mutex for itself, so no lock is held while parameters are
 * encoded or a caller's function runs.
 */
#include "platform/net/JSONRequestSerializer.h"

#include <QJsonDocument>
#include <QMutexLocker>

namespace net {

void JSONRequestSerializer::setValue(const std::optional<QByteArray>& value,
                                     const QByteArray& header) {
    QMutexLocker lock(&mutex_);
    // Names are compared without regard to case, so setting "accept" drops an earlier "Accept".
    // Removing before appending keeps one entry per name and moves a replaced header to the end of
    // the list.
    defaultHeaders_.removeIf([&](const URLRequest::Header& existing) {
        return existing.first.compare(header, Qt::CaseInsensitive) == 0;
    });
    if (value)
        defaultHeaders_.append({header, *value});
}

std::optional<QByteArray> JSONRequestSerializer::value(const QByteArray& header) const {
    QMutexLocker lock(&mutex_);
    for (const URLRequest::Header& existing : defaultHeaders_) {
        if (existing.first.compare(header, Qt::CaseInsensitive) == 0)
            return existing.second;
    }
    return std::nullopt;
}

QList<URLRequest::Header> JSONRequestSerializer::defaultHeaders() const {
    QMutexLocker lock(&mutex_);
    return defaultHeaders_;
}

std::chrono::milliseconds JSONRequestSerializer::timeoutInterval() const {
    QMutexLocker lock(&mutex_);
    return timeoutInterval_;
}

void JSONRequestSerializer::setTimeoutInterval(std::chrono::milliseconds interval) {
    QMutexLocker lock(&mutex_);
    timeoutInterval_ = interval;
}

bool JSONRequestSerializer::encodesParametersInQuery(const QByteArray& method) {
    const QByteArray upper = method.toUpper();
    return upper == "GET" || upper == "HEAD" || upper == "DELETE";
}

std::optional<URLRequest> JSONRequestSerializer::baseRequest(const QByteArray& method,
                                                             const QUrl& url) const {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || method.isEmpty())
        return std::nullopt;
    URLRequest request;
    request.url = url;
    request.httpMethod = method.toUpper();
    // This call and the next lock the mutex themselves, and QMutex is not recursive by default, so
    // baseRequest must be entered with the mutex free.
    request.headers = defaultHeaders();
    request.timeoutInterval = timeoutInterval();
    return request;
}

JSONRequestSerializer::Result
JSONRequestSerializer::request(const QByteArray& method, const QUrl& url,
                               const std::optional<RequestParameters>& parameters) const {
    std::optional<URLRequest> request = baseRequest(method, url);
    if (!request)
        return NetworkError::withCode(NetworkError::badURL);
    // Without parameters a POST goes out with no body, and no Content-Type is added for it.
    if (!parameters || parameters->isEmpty())
        return *request;
    if (encodesParametersInQuery(request->httpMethod)) {
        const QString query = parameters->percentEncodedQuery();
        // A query already in the URL stays in front: "a=1" and "b=2" give "a=1&b=2". It is read
        // fully encoded to match the new part, since StrictMode refuses malformed text instead of
        // repairing it; the validity check below catches that.
        const QString existing = request->url.query(QUrl::FullyEncoded);
        request->url.setQuery(existing.isEmpty() ? query : existing + u'&' + query,
                              QUrl::StrictMode);
        if (!request->url.isValid())
            return NetworkError::withCode(NetworkError::badURL);
    } else {
        if (!request->value("Content-Type"))
            request->setValue("application/json", "Content-Type");
        request->httpBody =
            QJsonDocument(parameters->toJsonObject()).toJson(QJsonDocument::Compact);
    }
    return *request;
}

JSONRequestSerializer::Result
JSONRequestSerializer::multipartFormRequest(const QByteArray& method, const QUrl& url,
                                            const std::optional<RequestParameters>& parameters,
                                            const BodyConstructor& constructBody) const {
    std::optional<URLRequest> request = baseRequest(method, url);
    if (!request)
        return NetworkError::withCode(NetworkError::badURL);
    MultipartFormData form;
    if (parameters) {
        // A parameter without a value becomes an empty field rather than being left out.
        for (const auto& [name, value] : parameters->flattened())
            form.appendPart(value.value_or(QString()).toUtf8(), name);
    }
    if (constructBody)
        constructBody(form);
    // The header must name the boundary of this very form, so it is taken before the form is moved
    // away.
    request->setValue(form.contentType(), "Content-Type");
    request->multipartBody = std::move(form);
    return *request;
}

} // namespace net
