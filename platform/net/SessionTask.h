// One request under way in a session manager, as its caller holds it: to read its request
// and state and to cancel it. The manager owns the transfer; the task's completion runs once.
#pragma once

#include "platform/net/HTTPResponse.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/net/NetworkError.h"
#include "platform/net/URLRequest.h"

#include <QJsonValue>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

namespace net {

class BodyInflation;

/// What a finished task hands to its completion: the response when one arrived, its parsed
/// body, and the error when the task failed (the parsed body may come with an error).
struct TaskResult {
    std::optional<HTTPResponse> response;
    std::optional<QJsonValue> responseObject;
    std::optional<NetworkError> error;

    /// The HTTP status of the answer, also of one that came but could not be read (its error
    /// keeps it); -1 when none came.
    int statusCode() const {
        return response ? response->statusCode : error ? error->statusCode : -1;
    }
};

/// Bytes of the request body sent so far, and in all (-1 when not known).
struct TaskProgress {
    qint64 completedUnitCount = 0;
    qint64 totalUnitCount = -1;
};

class SessionTask {
public:
    using Completion = std::function<void(const TaskResult&)>;
    using ProgressHandler = std::function<void(const TaskProgress&)>;
    enum class State { running, canceling, completed };

    int taskIdentifier() const { return identifier_; }
    const URLRequest& originalRequest() const { return request_; }
    State state() const { return state_; }
    /// Stops the transfer; the completion then receives a cancelled error (-999). Does nothing
    /// once the task has finished.
    void cancel();

private:
    friend class SessionManager;
    enum class StopReason {
        none,
        cancelled,
        timedOut,
        insecureRedirect,
        tooManyRedirects,
        unsupportedRedirect,
        redirectedAway,
        tooLarge
    };

    SessionTask(int identifier, URLRequest request, JSONResponseSerializer responseSerializer,
                Completion completion, ProgressHandler progress);
    /// Ends the transfer under way for `reason`, unless the reply has finished already (a reply
    /// that has failed or finished must not be failed again).
    void stop(StopReason reason);
    /// Stops a running task whose answer has passed the size bound, unless it is stopping
    /// already for another reason.
    void refuseAsTooLarge();
    /// The request now under way: the follow-up of a redirect once there is one.
    const URLRequest& sentRequest() const { return followUp_ ? *followUp_ : request_; }

    int identifier_;
    URLRequest request_;
    JSONResponseSerializer responseSerializer_;
    Completion completion_;
    ProgressHandler progress_;
    State state_ = State::running;
    StopReason stopReason_ = StopReason::none;
    bool certificateRejected_ = false;
    QPointer<QNetworkReply> reply_;
    std::optional<QString> uploadFile_;
    /// The request the last redirect went on with: the one before it at the address it named,
    /// without the credentials when it left their origin, as a GET where HTTP makes it one.
    std::optional<URLRequest> followUp_;
    int redirectsFollowed_ = 0;
    /// The compressed answer being inflated as it arrives, when it came gzipped.
    std::shared_ptr<BodyInflation> inflation_;
};

} // namespace net
