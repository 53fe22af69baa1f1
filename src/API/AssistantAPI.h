// The client of the assistant's endpoints, under "v3/programs/<program>/users/<member>/" of the
// unversioned base, and of the endpoints the service hands out for searches and suggestions.
// The bootstrap answer (the configuration of the assistant's screens) is stored in the session
// before its completion runs; nothing else is kept.
//
// Completions run exactly once, with a value or an error (a failure that the HTTP client
// reports without an error is the incorrect-response error, never a success): on the main
// queue, or before the call returns when the session has no current program or no profile to
// build the path from, or a given endpoint makes no URL.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/AssistantInitialSearchResponseCodable.h"
#include "Models/AssistantNotificationResponseCodable.h"
#include "Models/AssistantSearchResponseCodable.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

/// A completion that takes only the error; none means the request succeeded.
using AssistantAcknowledgeCompletion = std::function<void(const std::optional<ZRAPIError>& error)>;

class AssistantAPIAcknowledgeProtocol {
public:
    virtual ~AssistantAPIAcknowledgeProtocol() = default;
    /// PUT ".../assistant/notifications/<id>/acknowledge"; the id is one path segment.
    virtual void acknowledge(const QString& notificationId,
                             AssistantAcknowledgeCompletion completion) = 0;
    /// PUT ".../assistant/notifications/acknowledge_all".
    virtual void acknowledgeAll(AssistantAcknowledgeCompletion completion) = 0;
};

class AssistantAPIBootstrapProtocol {
public:
    using BootstrapCompletion =
        std::function<void(const std::optional<AssistantBootstrapResponseCodable>& bootstrap,
                           const std::optional<ZRAPIError>& error)>;

    virtual ~AssistantAPIBootstrapProtocol() = default;
    virtual void getBootstrap(BootstrapCompletion completion) = 0;
};

class AssistantAPILandingProtocol : public virtual AssistantAPIAcknowledgeProtocol,
                                    public virtual AssistantAPIBootstrapProtocol {
public:
    using NotificationsCompletion =
        std::function<void(const std::optional<AssistantNotificationResponseCodable>& response,
                           const std::optional<ZRAPIError>& error)>;

    /// The first 10 unacknowledged notifications.
    virtual void getLandingNotifications(NotificationsCompletion completion) = 0;
};

class AssistantAPI : public AssistantAPILandingProtocol {
public:
    using InitialSearchCompletion =
        std::function<void(const std::optional<AssistantInitialSearchResponseCodable>& response,
                           const std::optional<ZRAPIError>& error)>;
    /// Takes the answer, so that its messages move on to the sections made of them.
    using SearchCompletion =
        std::function<void(std::optional<AssistantSearchResponseCodable> response,
                           const std::optional<ZRAPIError>& error)>;

    AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);

    /// GET ".../assistant/bootstrap". An answer that is no bootstrap object leaves the stored
    /// one alone.
    void getBootstrap(BootstrapCompletion completion) override;
    /// GET ".../assistant" with "page_size", "page" (from 1) and, when asked, "unacknowledged";
    /// an answer's notifications are read up to `pageSize`. The other answers are not paged:
    /// their lists are read up to BoundedAnswer's bound.
    void getNotifications(bool unacknowledged, int pageSize, int page,
                          NotificationsCompletion completion);
    void getLandingNotifications(NotificationsCompletion completion) override;
    /// GET ".../assistant/search": the opening messages of the general search.
    void getInitialSearch(InitialSearchCompletion completion);
    /// `get` of `endpoint` with the member's text as the query item "query", encoded as a
    /// value (an "&", "=", "+", "#" or "?" in it stays text) and added to the query items the
    /// endpoint already has.
    void search(const QString& endpoint, const QString& query, qint64 programId,
                SearchCompletion completion);
    /// GET of a service-given endpoint (percent-encoded once) with "program" and "width".
    void get(const QString& endpoint, qint64 programId, SearchCompletion completion);
    void acknowledge(const QString& notificationId,
                     AssistantAcknowledgeCompletion completion) override;
    void acknowledgeAll(AssistantAcknowledgeCompletion completion) override;

private:
    /// "v3/programs/<program id>/users/<user id>", or nothing without a program or a profile.
    std::optional<QString> memberPath() const;
    void getEndpoint(const QString& endpoint, net::RequestParameters parameters,
                     SearchCompletion completion);
    void put(const QString& suffix, AssistantAcknowledgeCompletion completion);

    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
