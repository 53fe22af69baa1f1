// The HTTP session client: sends requests built by its JSON request serializer, checks and
// parses the answers with its JSON response serializer, and calls each task's completion
// exactly once, on the thread that owns the manager (the main thread for every manager of
// the app), never from inside the call that started or cancelled the task.
//
// The base URL is used as a directory: "feed" against "https://host/api/v2" is
// "https://host/api/v2/feed"; a path that starts with "/" replaces the base path; an absolute
// URL stays as it is.
//
// TLS peers are always verified against the system's roots; no certificate error is ever
// ignored. Redirects are followed here, each hop a reply of its own and at most as many as Qt
// allows: only to http and https addresses, never from https down to http, and without the
// request's Authorization once they leave its origin. Only the schemes Qt has a transport for are
// sent; any other fails at once (unsupportedURL). An answer longer than the configured bound is cut
// off as it arrives. With a bound, the manager asks for gzip itself (unless the request names its
// own Accept-Encoding) and inflates the body in the background as it arrives, stopping the transfer
// once the inflated bytes pass the same bound; an answer in another coding fails. The body is
// parsed on a background thread, so completions of tasks that finish close together may come in
// another order. Tasks still under way when the manager is destroyed, or when the application's
// event loop ends, end without their completion: their transfers stop, and what their completions
// hold goes then.
#pragma once

#include "platform/net/JSONRequestSerializer.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/net/SessionTask.h"

#include <QObject>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace net {

class SessionManager : public QObject {
public:
    explicit SessionManager(std::optional<QUrl> baseURL = std::nullopt,
                            const SessionConfiguration& configuration = {},
                            QObject* parent = nullptr);
    ~SessionManager() override;

    const std::optional<QUrl>& baseURL() const { return baseURL_; }
    /// `path` resolved against the base URL, or none when there is no base URL or `path`
    /// makes no URL.
    std::optional<QUrl> resolvedURL(const QString& path) const;

    JSONRequestSerializer& requestSerializer() { return requestSerializer_; }
    JSONResponseSerializer& responseSerializer() { return responseSerializer_; }

    /// Starts a task for `request`.
    std::shared_ptr<SessionTask> dataTask(const URLRequest& request,
                                          SessionTask::Completion completion);
    /// The same, its answer checked and parsed by `serializer` instead of the manager's.
    std::shared_ptr<SessionTask> dataTask(const URLRequest& request,
                                          JSONResponseSerializer serializer,
                                          SessionTask::Completion completion);
    /// Starts a task that sends the file at `filePath` as the body of `request` (for example
    /// a PUT), reporting the bytes sent to `progress` on the manager's thread.
    std::shared_ptr<SessionTask> uploadTask(const URLRequest& request, const QString& filePath,
                                            SessionTask::ProgressHandler progress,
                                            SessionTask::Completion completion);

    /// The tasks still under way, oldest first.
    std::vector<std::shared_ptr<SessionTask>> tasks() const;
    /// Cancels every task still under way; each then completes with a cancelled error.
    void cancelAllTasks();

private:
    /// Ends every task under way without its completion, releasing what the completions hold.
    void abandonTasks();
    std::shared_ptr<SessionTask> startTask(const URLRequest& request,
                                           JSONResponseSerializer serializer,
                                           const std::optional<QString>& uploadFile,
                                           SessionTask::ProgressHandler progress,
                                           SessionTask::Completion completion);
    QNetworkReply* send(const URLRequest& request, const std::optional<QString>& uploadFile,
                        std::optional<NetworkError>& failure);
    void watch(const std::shared_ptr<SessionTask>& task, QNetworkReply* reply);
    /// Decides where the finished `reply` of `task` goes on to when its answer is a redirect.
    void judgeRedirect(SessionTask& task, QNetworkReply* reply);
    void followRedirect(const std::shared_ptr<SessionTask>& task);
    void limitResponseSize(const std::shared_ptr<SessionTask>& task, QNetworkReply* reply,
                           qint64 maximumBytes);
    /// The response of a finished reply, or the error that ended it.
    std::variant<HTTPResponse, NetworkError> receivedFrom(const SessionTask& task,
                                                          QNetworkReply* reply) const;
    /// Whether the manager asks for a compressed answer to `request` itself and inflates it:
    /// when it has a bound to hold the inflated body to and the caller chose no coding.
    bool decodesContent(const URLRequest& request) const;
    enum class Coding { identity, gzip, unknown };
    static constexpr const char* acceptedEncoding = "gzip";
    static Coding codingOf(const QByteArray& contentEncoding);
    /// Hands each piece of a gzipped answer to its inflation as it arrives, and stops the
    /// transfer once the inflated body passes `maximumBytes`.
    void inflateAsReceived(const std::shared_ptr<SessionTask>& task, QNetworkReply* reply,
                           qint64 maximumBytes);
    void decode(const std::shared_ptr<SessionTask>& task, HTTPResponse response);
    /// Completes `task` with `result` on the manager's thread; callable from any thread.
    void finish(const std::shared_ptr<SessionTask>& task, TaskResult result);

    /// How a background parse reaches the manager, which may be gone by then.
    struct Handback {
        std::mutex mutex;
        SessionManager* manager = nullptr;
    };

    std::optional<QUrl> baseURL_;
    bool showsNetworkActivity_;
    std::optional<qint64> maximumResponseBytes_;
    JSONRequestSerializer requestSerializer_;
    JSONResponseSerializer responseSerializer_;
    QNetworkAccessManager* accessManager_;
    std::map<int, std::shared_ptr<SessionTask>> tasks_;
    int nextTaskIdentifier_ = 1;
    std::shared_ptr<Handback> handback_;
};

} // namespace net
