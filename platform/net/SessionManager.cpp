#include "platform/net/SessionManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/net/BodyInflation.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/Reachability.h"
#include "platform/net/SentOnceBody.h"
#include "platform/net/SessionCookieJar.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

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

/// Whether Qt may send a request with `method` again by itself: only one that reads.
bool mayBeSentAgain(const QByteArray& method) {
    const QByteArray verb = method.toUpper();
    return verb == "GET" || verb == "HEAD" || verb == "OPTIONS" || verb == "TRACE";
}

/// The statuses that send a request on to the address the answer's Location names.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
           status == 308;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

/// The request a redirect sends: the same one, without its credentials when it goes to another
/// origin, and as a GET without a body where HTTP turns the method into one.
URLRequest requestRedirectedTo(URLRequest request, const QUrl& target, int status) {
    if (!sameOrigin(request.url, target))
        request.headers.removeIf([](const URLRequest::Header& header) {
            return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        });
    request.url = target;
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
      maximumResponseBytes_(configuration.maximumResponseBytes),
      accessManager_(new QNetworkAccessManager(this)), handback_(std::make_shared<Handback>()) {
    handback_->manager = this;
    requestSerializer_.setTimeoutInterval(configuration.timeoutInterval);
    accessManager_->setCookieJar(new SessionCookieJar(
        configuration.cookieStorage ? *configuration.cookieStorage : HTTPCookieStorage::shared(),
        accessManager_));
    // Every redirect is judged and followed here, each hop a reply of its own: none may step down
    // from https, and the credentials of a request never travel on to another origin. Qt follows
    // a redirect within the same reply, and its transfer of the answer that redirected may then
    // send that request once more and add the headers of its answer to those of the final one.
    accessManager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    accessManager_->setAutoDeleteReplies(false);
    // No completion runs once the application's loop has ended (a stop, the last window
    // closed): what the tasks under way hold goes then, while the application is still there.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SessionManager::abandonTasks);
}

SessionManager::~SessionManager() {
    {
        const std::lock_guard lock(handback_->mutex);
        handback_->manager = nullptr;
    }
    abandonTasks();
    delete accessManager_;
}

void SessionManager::abandonTasks() {
    // A parse still running holds its task: what the handlers hold goes now, on this thread, not
    // with the task on the parsing one. That may be this manager itself (a completion that holds
    // what owns it), so they go last, once nothing here is used any more.
    std::vector<std::pair<SessionTask::Completion, SessionTask::ProgressHandler>> handlers;
    for (const auto& [identifier, task] : std::exchange(tasks_, {})) {
        task->state_ = SessionTask::State::completed;
        handlers.emplace_back(std::exchange(task->completion_, nullptr),
                              std::exchange(task->progress_, nullptr));
        // Deleting the reply stops its transfer.
        if (QNetworkReply* reply = task->reply_) {
            reply->disconnect();
            delete reply;
        }
        if (showsNetworkActivity_)
            NetworkActivityIndicator::shared().decrementActivityCount();
    }
}

std::optional<QUrl> SessionManager::resolvedURL(const QString& path) const {
    if (!baseURL_ || !baseURL_->isValid())
        return std::nullopt;
    QUrl directory = *baseURL_;
    if (!directory.path().endsWith(u'/'))
        directory.setPath(directory.path() + u'/');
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
    return startTask(request, responseSerializer_, std::nullopt, nullptr, std::move(completion));
}

std::shared_ptr<SessionTask> SessionManager::dataTask(const URLRequest& request,
                                                      JSONResponseSerializer serializer,
                                                      SessionTask::Completion completion) {
    return startTask(request, std::move(serializer), std::nullopt, nullptr, std::move(completion));
}

std::shared_ptr<SessionTask> SessionManager::uploadTask(const URLRequest& request,
                                                        const QString& filePath,
                                                        SessionTask::ProgressHandler progress,
                                                        SessionTask::Completion completion) {
    return startTask(request, responseSerializer_, filePath, std::move(progress),
                     std::move(completion));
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
                                                       JSONResponseSerializer serializer,
                                                       const std::optional<QString>& uploadFile,
                                                       SessionTask::ProgressHandler progress,
                                                       SessionTask::Completion completion) {
    std::shared_ptr<SessionTask> task(new SessionTask(nextTaskIdentifier_++, request,
                                                      std::move(serializer), std::move(completion),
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
    // Qt makes a reply for any scheme and fails one it has no transport for later, on its own
    // turn of the event loop; cancelled before that turn, such a reply fails twice and finishes
    // twice. A scheme without a transport fails here instead, without a reply.
    if (!accessManager_->supportedSchemes().contains(request.url.scheme(), Qt::CaseInsensitive)) {
        failure = NetworkError::withCode(NetworkError::unsupportedURL);
        return nullptr;
    }
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // Asked for here, a compressed answer is left as it came by Qt (which would inflate and
    // buffer it on this thread) and is inflated in the background as it arrives instead.
    if (decodesContent(request))
        networkRequest.setRawHeader("Accept-Encoding", acceptedEncoding);
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        QSslSocket::supportsSsl()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        networkRequest.setSslConfiguration(tls);
    }
    const QByteArray verb = request.httpMethod.toUpper();
    QFile* file = nullptr;
    if (uploadFile) {
        file = new QFile(*uploadFile);
        if (!file->open(QIODevice::ReadOnly)) {
            failure = NetworkError::withCode(file->exists() ? NetworkError::noPermissionsToReadFile
                                                            : NetworkError::fileDoesNotExist);
            delete file;
            return nullptr;
        }
    }
    const QByteArray body =
        request.multipartBody ? request.multipartBody->encoded() : request.httpBody;
    if (verb == "POST" && !file && !body.isEmpty() && !request.value("Content-Type"))
        networkRequest.setRawHeader("Content-Type", "application/octet-stream");
    if (!file && body.isEmpty() && verb == "GET")
        return accessManager_->get(networkRequest);
    if (!file && body.isEmpty() && verb == "HEAD")
        return accessManager_->head(networkRequest);
    // Qt sends a request again by itself when its connection closes before the answer: only
    // a request that reads may go out twice. Any other carries a body that cannot be rewound,
    // so that Qt fails it instead and the caller decides.
    QIODevice* device = file;
    if (!mayBeSentAgain(verb))
        device = file ? new SentOnceBody(file) : new SentOnceBody(body);
    if (!device)
        return accessManager_->sendCustomRequest(networkRequest, verb, body);
    QNetworkReply* reply = verb == "PUT" ? accessManager_->put(networkRequest, device)
                           : verb == "POST"
                               ? accessManager_->post(networkRequest, device)
                               : accessManager_->sendCustomRequest(networkRequest, verb, device);
    device->setParent(reply);
    return reply;
}

void SessionManager::watch(const std::shared_ptr<SessionTask>& task, QNetworkReply* reply) {
    // The time-out counts from the last sign of progress, so a long upload that keeps moving
    // does not time out.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(task->request_.timeoutInterval);
    timer->start();
    connect(timer, &QTimer::timeout, reply, [task] {
        if (task->state_ == SessionTask::State::running)
            task->stop(SessionTask::StopReason::timedOut);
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
    if (maximumResponseBytes_)
        limitResponseSize(task, reply, *maximumResponseBytes_);
    if (decodesContent(task->sentRequest()))
        inflateAsReceived(task, reply, *maximumResponseBytes_);
    // Certificate errors are noted, never ignored: the handshake then fails.
    connect(reply, &QNetworkReply::sslErrors, reply, [task] { task->certificateRejected_ = true; });
    connect(reply, &QNetworkReply::finished, this, [this, task, reply, timer] {
        timer->stop();
        task->reply_ = nullptr;
        reply->deleteLater();
        if (task->stopReason_ == SessionTask::StopReason::none)
            judgeRedirect(*task, reply);
        if (task->stopReason_ == SessionTask::StopReason::redirectedAway) {
            followRedirect(task);
            return;
        }
        std::variant<HTTPResponse, NetworkError> received = receivedFrom(*task, reply);
        if (auto* error = std::get_if<NetworkError>(&received)) {
            TaskResult result;
            result.error = std::move(*error);
            finish(task, std::move(result));
            return;
        }
        decode(task, std::move(std::get<HTTPResponse>(received)));
    });
}

void SessionManager::limitResponseSize(const std::shared_ptr<SessionTask>& task,
                                       QNetworkReply* reply, qint64 maximumBytes) {
    // Judged as the answer arrives, before it is read: on the length it declares as soon as
    // its headers are in, and on what has arrived when it declares none (or less than it
    // sends), so that an endless answer is cut off as it crosses the bound.
    const auto refuse = [task] { task->refuseAsTooLarge(); };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximumBytes, refuse] {
        bool known = false;
        const qint64 declared = reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
        if (known && declared > maximumBytes)
            refuse();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maximumBytes, refuse](qint64 received, qint64) {
                if (std::max(received, reply->bytesAvailable()) > maximumBytes)
                    refuse();
            });
}

void SessionManager::inflateAsReceived(const std::shared_ptr<SessionTask>& task,
                                       QNetworkReply* reply, qint64 maximumBytes) {
    // Each piece of a gzipped answer goes to the background as it arrives, so that an answer
    // that inflates past the bound stops the transfer there, like one that is too long as sent.
    connect(reply, &QNetworkReply::metaDataChanged, reply,
            [handback = handback_, task, reply, maximumBytes] {
                task->inflation_ = nullptr;
                if (codingOf(reply->rawHeader("Content-Encoding")) != Coding::gzip)
                    return;
                // The task holds its inflation: a weak reference back keeps them out of a cycle.
                const std::weak_ptr<SessionTask> weakTask = task;
                task->inflation_ =
                    std::make_shared<BodyInflation>(maximumBytes, [handback, weakTask] {
                        const std::lock_guard lock(handback->mutex);
                        if (!handback->manager)
                            return;
                        QMetaObject::invokeMethod(
                            handback->manager,
                            [weakTask] {
                                if (const std::shared_ptr<SessionTask> task = weakTask.lock())
                                    task->refuseAsTooLarge();
                            },
                            Qt::QueuedConnection);
                    });
            });
    connect(reply, &QNetworkReply::readyRead, reply, [task, reply] {
        if (task->inflation_)
            task->inflation_->append(reply->readAll());
    });
}

void SessionManager::judgeRedirect(SessionTask& task, QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt fails a redirect that keeps the method of a body that goes out once, since it cannot
    // send that body again; the hop is sent here, with the body anew.
    if (!isRedirect(status) || (reply->error() != QNetworkReply::NoError &&
                                reply->error() != QNetworkReply::ContentReSendError))
        return;
    // Every hop before stayed at the origin of the request as sent or carried no credentials, so
    // that origin is the one to compare.
    const URLRequest& sent = task.sentRequest();
    const QUrl& from = sent.url;
    const QUrl target(QString::fromUtf8(reply->rawHeader("Location").trimmed()));
    const QUrl to = from.resolved(target);
    if (target.isEmpty() || !to.isValid() ||
        (to.scheme() != QLatin1String("https") && to.scheme() != QLatin1String("http"))) {
        task.stop(SessionTask::StopReason::unsupportedRedirect);
        return;
    }
    if (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https")) {
        task.stop(SessionTask::StopReason::insecureRedirect);
        return;
    }
    if (++task.redirectsFollowed_ > QNetworkRequest().maximumRedirectsAllowed()) {
        task.stop(SessionTask::StopReason::tooManyRedirects);
        return;
    }
    task.followUp_ = requestRedirectedTo(sent, to, status);
    task.stop(SessionTask::StopReason::redirectedAway);
}

void SessionManager::followRedirect(const std::shared_ptr<SessionTask>& task) {
    task->stopReason_ = SessionTask::StopReason::none;
    task->inflation_ = nullptr; // of the redirect's own body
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

std::variant<HTTPResponse, NetworkError> SessionManager::receivedFrom(const SessionTask& task,
                                                                      QNetworkReply* reply) const {
    switch (task.stopReason_) {
    case SessionTask::StopReason::cancelled:
        return NetworkError::withCode(NetworkError::cancelled);
    case SessionTask::StopReason::timedOut:
        return NetworkError::withCode(NetworkError::timedOut);
    case SessionTask::StopReason::insecureRedirect:
    case SessionTask::StopReason::tooManyRedirects:
        return NetworkError::withCode(NetworkError::httpTooManyRedirects);
    case SessionTask::StopReason::unsupportedRedirect:
        return NetworkError::withCode(NetworkError::unsupportedURL);
    case SessionTask::StopReason::tooLarge:
        return NetworkError::withCode(NetworkError::dataLengthExceedsMaximum);
    case SessionTask::StopReason::none:
    case SessionTask::StopReason::redirectedAway:
        break;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply->error())) {
        int code = NetworkError::codeFor(reply->error(), task.certificateRejected_);
        if (mayMeanOffline(code) && onMainThread() && !Reachability::isReachable())
            code = NetworkError::notConnectedToInternet;
        NetworkError error = NetworkError::withCode(code);
        if (code == NetworkError::unknown)
            error.description = reply->errorString();
        return error;
    }
    // An answer that began but did not arrive whole (a broken transfer coding, a compressed
    // body that expands beyond what Qt accepts) is no answer to parse.
    if (reply->error() != QNetworkReply::NoError && status.toInt() >= 200 && status.toInt() < 300)
        return NetworkError::withCode(NetworkError::codeFor(reply->error()));
    HTTPResponse response;
    response.url = reply->url();
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    return response;
}

bool SessionManager::decodesContent(const URLRequest& request) const {
    return maximumResponseBytes_ && !request.value("Accept-Encoding");
}

SessionManager::Coding SessionManager::codingOf(const QByteArray& contentEncoding) {
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding.isEmpty() || coding == "identity")
        return Coding::identity;
    // HTTP/1.1 asks a recipient to take the old name "x-gzip" as gzip.
    return coding == acceptedEncoding || coding == "x-gzip" ? Coding::gzip : Coding::unknown;
}

void SessionManager::decode(const std::shared_ptr<SessionTask>& task, HTTPResponse response) {
    // Parsing a long answer takes long and much memory for a while: it runs on a background
    // thread, and the result comes back to this manager's thread, while the manager lives.
    const std::shared_ptr<Handback> handback = handback_;
    auto parse = [handback, task, serializer = task->responseSerializer_](
                     HTTPResponse response, std::optional<NetworkError> failure) {
        TaskResult result;
        result.error = std::move(failure);
        if (!result.error) {
            JSONResponseSerializer::Result serialized = serializer.serialize(response);
            result.response = std::move(response);
            result.responseObject = std::move(serialized.responseObject);
            result.error = std::move(serialized.error);
        } else {
            // An answer that came but cannot be read (in a coding not understood, or damaged)
            // still tells the status it came with.
            result.error->statusCode = response.statusCode;
        }
        const std::lock_guard lock(handback->mutex);
        if (handback->manager)
            handback->manager->finish(task, std::move(result));
    };
    const QByteArray contentEncoding = response.header("Content-Encoding");
    const Coding coding =
        decodesContent(task->sentRequest()) ? codingOf(contentEncoding) : Coding::identity;
    std::shared_ptr<BodyInflation> inflation = std::exchange(task->inflation_, nullptr);
    if (coding == Coding::unknown) {
        NetworkError error = NetworkError::withCode(NetworkError::cannotDecodeContentData);
        error.description = QStringLiteral("The server's answer is in an unknown encoding: %1")
                                .arg(QString::fromLatin1(contentEncoding.trimmed().left(64)));
        parse(std::move(response), std::move(error));
        return;
    }
    if (coding == Coding::identity) {
        foundation::DispatchQueue::global().async(
            [parse, response = std::move(response)]() mutable {
                parse(std::move(response), std::nullopt);
            });
        return;
    }
    if (!inflation)
        inflation = std::make_shared<BodyInflation>(*maximumResponseBytes_, nullptr);
    QByteArray rest = std::exchange(response.body, QByteArray());
    inflation->end(std::move(rest), [parse, response = std::move(response)](
                                        BodyInflation::Result inflated) mutable {
        if (auto* error = std::get_if<NetworkError>(&inflated)) {
            parse(std::move(response), std::move(*error));
            return;
        }
        // The body is no longer in the coding, nor of the length, that the headers describe.
        response.body = std::move(std::get<QByteArray>(inflated));
        response.headers.removeIf([](const std::pair<QByteArray, QByteArray>& header) {
            return header.first.compare("Content-Encoding", Qt::CaseInsensitive) == 0 ||
                   header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
        });
        parse(std::move(response), std::nullopt);
    });
}

void SessionManager::finish(const std::shared_ptr<SessionTask>& task, TaskResult result) {
    // Delivered on a later turn of the event loop, so a completion never runs inside the call
    // that started or cancelled its task.
    QMetaObject::invokeMethod(
        this,
        [this, task, result = std::move(result)]() mutable {
            if (task->state_ == SessionTask::State::completed)
                return;
            // Cancelled after its answer came in, while that answer was being read.
            if (task->stopReason_ == SessionTask::StopReason::cancelled)
                result = TaskResult{std::nullopt, std::nullopt,
                                    NetworkError::withCode(NetworkError::cancelled)};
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
