#include "platform/net/SessionManager.h"

#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/Reachability.h"
#include "platform/net/SessionCookieJar.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

namespace net {

namespace {

/// Qt reports failures below the HTTP layer (connection, DNS, TLS, time-out) with codes 1-99;
/// every other code comes with an HTTP status and is the serializer's to judge.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    return error >= 1 && error <= 99;
}

/// Failures that mean "offline" when the platform says the device has no network.
bool mayMeanOffline(int code) {
    return code == NetworkError::cannotFindHost || code == NetworkError::networkConnectionLost ||
           code == NetworkError::unknown;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

/// The request a redirect to another origin sends: the same one without its credentials, and
/// as a GET without a body where HTTP turns the method into one.
URLRequest requestRedirectedTo(URLRequest request, const QUrl& target, int status) {
    request.url = target;
    request.headers.removeIf([](const URLRequest::Header& header) {
        return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    });
    const QByteArray verb = request.httpMethod.toUpper();
    if ((status == 303 && verb != "HEAD") || ((status == 301 || status == 302) && verb == "POST")) {
        request.httpMethod = "GET";
        request.httpBody.clear();
        request.multipartBody.reset();
        request.headers.removeIf([](const URLRequest::Header& header) {
            return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
        });
    }
    return request;
}

bool onMainThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

SessionManager::SessionManager(std::optional<QUrl> baseURL,
                               const SessionConfiguration& configuration, QObject* parent)
    : QObject(parent), baseURL_(std::move(baseURL)),
      showsNetworkActivity_(configuration.showsNetworkActivity),
      accessManager_(new QNetworkAccessManager(this)) {
    requestSerializer_.setTimeoutInterval(configuration.timeoutInterval);
    accessManager_->setCookieJar(new SessionCookieJar(
        configuration.cookieStorage ? *configuration.cookieStorage : HTTPCookieStorage::shared(),
        accessManager_));
    // Every redirect is judged here: none may step down from https, and the credentials of a
    // request never travel on to another origin.
    accessManager_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    accessManager_->setAutoDeleteReplies(false);
}

SessionManager::~SessionManager() {
    for (auto& [identifier, task] : tasks_) {
        task->state_ = SessionTask::State::completed;
        if (task->reply_)
            task->reply_->disconnect();
        if (showsNetworkActivity_)
            NetworkActivityIndicator::shared().decrementActivityCount();
    }
    tasks_.clear();
    delete accessManager_;
}

std::optional<QUrl> SessionManager::resolvedURL(const QString& path) const {
    if (!baseURL_ || !baseURL_->isValid())
        return std::nullopt;
    QUrl directory = *baseURL_;
    if (!directory.path().endsWith('/'))
        directory.setPath(directory.path() + '/');
    const QUrl relative(path);
    if (!relative.isValid())
        return std::nullopt;
    const QUrl resolved = directory.resolved(relative);
    if (!resolved.isValid() || resolved.isEmpty())
        return std::nullopt;
    return resolved;
}

std::shared_ptr<SessionTask> SessionManager::dataTask(const URLRequest& request,
                                                      SessionTask::Completion completion) {
    return startTask(request, std::nullopt, nullptr, std::move(completion));
}

std::shared_ptr<SessionTask> SessionManager::uploadTask(const URLRequest& request,
                                                        const QString& filePath,
                                                        SessionTask::ProgressHandler progress,
                                                        SessionTask::Completion completion) {
    return startTask(request, filePath, std::move(progress), std::move(completion));
}

std::vector<std::shared_ptr<SessionTask>> SessionManager::tasks() const {
    std::vector<std::shared_ptr<SessionTask>> running;
    for (const auto& [identifier, task] : tasks_)
        running.push_back(task);
    return running;
}

void SessionManager::cancelAllTasks() {
    for (const std::shared_ptr<SessionTask>& task : tasks())
        task->cancel();
}

std::shared_ptr<SessionTask> SessionManager::startTask(const URLRequest& request,
                                                       const std::optional<QString>& uploadFile,
                                                       SessionTask::ProgressHandler progress,
                                                       SessionTask::Completion completion) {
    std::shared_ptr<SessionTask> task(new SessionTask(nextTaskIdentifier_++, request,
                                                      responseSerializer_, std::move(completion),
                                                      std::move(progress)));
    tasks_[task->identifier_] = task;
    if (showsNetworkActivity_)
        NetworkActivityIndicator::shared().incrementActivityCount();
    task->uploadFile_ = uploadFile;
    std::optional<NetworkError> failure;
    QNetworkReply* reply = send(task->request_, uploadFile, failure);
    if (!reply) {
        TaskResult result;
        result.error = failure.value_or(NetworkError::withCode(NetworkError::badURL));
        finish(task, std::move(result));
        return task;
    }
    task->reply_ = reply;
    watch(task, reply);
    return task;
}

QNetworkReply* SessionManager::send(const URLRequest& request,
                                    const std::optional<QString>& uploadFile,
                                    std::optional<NetworkError>& failure) {
    if (!request.url.isValid() || request.url.isRelative()) {
        failure = NetworkError::withCode(NetworkError::badURL);
        return nullptr;
    }
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        QSslSocket::supportsSsl()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        networkRequest.setSslConfiguration(tls);
    }
    const QByteArray verb = request.httpMethod.toUpper();

    if (uploadFile) {
        auto* file = new QFile(*uploadFile);
        if (!file->open(QIODevice::ReadOnly)) {
            failure = NetworkError::withCode(file->exists() ? NetworkError::noPermissionsToReadFile
                                                            : NetworkError::fileDoesNotExist);
            delete file;
            return nullptr;
        }
        QNetworkReply* reply = verb == "PUT" ? accessManager_->put(networkRequest, file)
                               : verb == "POST"
                                   ? accessManager_->post(networkRequest, file)
                                   : accessManager_->sendCustomRequest(networkRequest, verb, file);
        file->setParent(reply);
        return reply;
    }
    if (request.multipartBody) {
        QHttpMultiPart* form = request.multipartBody->makeMultiPart(nullptr);
        QNetworkReply* reply = verb == "PUT" ? accessManager_->put(networkRequest, form)
                               : verb == "POST"
                                   ? accessManager_->post(networkRequest, form)
                                   : accessManager_->sendCustomRequest(networkRequest, verb, form);
        form->setParent(reply);
        return reply;
    }
    const QByteArray& body = request.httpBody;
    if (verb == "POST" && !body.isEmpty() && !request.value("Content-Type"))
        networkRequest.setRawHeader("Content-Type", "application/octet-stream");
    if (verb == "GET" && body.isEmpty())
        return accessManager_->get(networkRequest);
    if (verb == "HEAD" && body.isEmpty())
        return accessManager_->head(networkRequest);
    if (verb == "DELETE" && body.isEmpty())
        return accessManager_->deleteResource(networkRequest);
    if (verb == "POST")
        return accessManager_->post(networkRequest, body);
    if (verb == "PUT")
        return accessManager_->put(networkRequest, body);
    return accessManager_->sendCustomRequest(networkRequest, verb, body);
}

void SessionManager::watch(const std::shared_ptr<SessionTask>& task, QNetworkReply* reply) {
    // The time-out counts from the last sign of progress, so a long upload that keeps moving
    // does not time out.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(task->request_.timeoutInterval);
    timer->start();
    connect(timer, &QTimer::timeout, reply, [task, reply] {
        if (task->state_ != SessionTask::State::running)
            return;
        task->stopReason_ = SessionTask::StopReason::timedOut;
        reply->abort();
    });
    connect(reply, &QNetworkReply::uploadProgress, reply, [task, timer](qint64 sent, qint64 total) {
        timer->start();
        // Qt ends a transfer with an empty (0, 0) report, which says nothing about the body.
        if (sent == 0 && total == 0)
            return;
        if (task->progress_ && task->state_ == SessionTask::State::running)
            task->progress_(TaskProgress{sent, total});
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [timer] { timer->start(); });
    // Certificate errors are noted, never ignored: the handshake then fails.
    connect(reply, &QNetworkReply::sslErrors, reply, [task] { task->certificateRejected_ = true; });
    connect(reply, &QNetworkReply::redirected, reply,
            [this, task, reply](const QUrl& target) { judgeRedirect(*task, reply, target); });
    connect(reply, &QNetworkReply::finished, this, [this, task, reply, timer] {
        timer->stop();
        if (task->stopReason_ == SessionTask::StopReason::redirectedAway) {
            task->reply_ = nullptr;
            reply->deleteLater();
            followRedirect(task);
            return;
        }
        TaskResult result = resultOf(*task, reply);
        task->reply_ = nullptr;
        reply->deleteLater();
        finish(task, std::move(result));
    });
}

void SessionManager::judgeRedirect(SessionTask& task, QNetworkReply* reply, const QUrl& target) {
    // The reply already names the target here. Every hop allowed before stayed at the origin
    // of the request as sent or carried no credentials, so that origin is the one to compare.
    const URLRequest& sent = task.followUp_ ? *task.followUp_ : task.request_;
    const QUrl& from = sent.url;
    const QUrl to = from.resolved(target);
    if (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https")) {
        task.stopReason_ = SessionTask::StopReason::insecureRedirect;
        reply->abort();
        return;
    }
    if (!sent.value("Authorization") || sameOrigin(from, to)) {
        emit reply->redirectAllowed();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    task.followUp_ = requestRedirectedTo(sent, to, status);
    task.stopReason_ = SessionTask::StopReason::redirectedAway;
    reply->abort();
}

void SessionManager::followRedirect(const std::shared_ptr<SessionTask>& task) {
    task->stopReason_ = SessionTask::StopReason::none;
    std::optional<NetworkError> failure;
    const bool keepsBody = task->followUp_->httpMethod == task->request_.httpMethod.toUpper();
    QNetworkReply* next =
        send(*task->followUp_, keepsBody ? task->uploadFile_ : std::nullopt, failure);
    if (!next) {
        TaskResult result;
        result.error = failure.value_or(NetworkError::withCode(NetworkError::badURL));
        finish(task, std::move(result));
        return;
    }
    task->reply_ = next;
    watch(task, next);
}

TaskResult SessionManager::resultOf(const SessionTask& task, QNetworkReply* reply) const {
    TaskResult result;
    if (task.stopReason_ == SessionTask::StopReason::cancelled) {
        result.error = NetworkError::withCode(NetworkError::cancelled);
        return result;
    }
    if (task.stopReason_ == SessionTask::StopReason::timedOut) {
        result.error = NetworkError::withCode(NetworkError::timedOut);
        return result;
    }
    if (task.stopReason_ == SessionTask::StopReason::insecureRedirect) {
        result.error = NetworkError::withCode(NetworkError::httpTooManyRedirects);
        return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply->error())) {
        int code = NetworkError::codeFor(reply->error(), task.certificateRejected_);
        if (mayMeanOffline(code) && onMainThread() && !Reachability::isReachable())
            code = NetworkError::notConnectedToInternet;
        NetworkError error = NetworkError::withCode(code);
        if (code == NetworkError::unknown)
            error.description = reply->errorString();
        result.error = error;
        return result;
    }
    HTTPResponse response;
    response.url = reply->url();
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    JSONResponseSerializer::Result serialized = task.responseSerializer_.serialize(response);
    result.response = std::move(response);
    result.responseObject = std::move(serialized.responseObject);
    result.error = std::move(serialized.error);
    return result;
}

void SessionManager::finish(const std::shared_ptr<SessionTask>& task, TaskResult result) {
    // Delivered on a later turn of the event loop, so a completion never runs inside the call
    // that started or cancelled its task.
    QMetaObject::invokeMethod(
        this,
        [this, task, result = std::move(result)] {
            if (task->state_ == SessionTask::State::completed)
                return;
            task->state_ = SessionTask::State::completed;
            tasks_.erase(task->identifier_);
            if (showsNetworkActivity_)
                NetworkActivityIndicator::shared().decrementActivityCount();
            SessionTask::Completion completion = std::move(task->completion_);
            task->progress_ = nullptr;
            if (completion)
                completion(result);
        },
        Qt::QueuedConnection);
}

} // namespace net
