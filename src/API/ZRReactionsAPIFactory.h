// Records and withdraws a member's reaction to a content item (like, bookmark, view) and pages
// through the people who reacted, for the current program. Requests go to
// "contents/<item id>/reactions/<word>"; nothing is retried or shown here.
//
// Without a path word (`noReaction`) or a current program nothing is sent: adding and removing
// report false, fetching reports the incorrect-request error. Every completion given is called
// exactly once, on the main thread.
#pragma once

#include "API/Endpoint.h"
#include "API/ZRAPIClientProtocol.h"
#include "API/ZRReactionType.h"
#include "Models/ReactionModel.h"
#include "Models/ZRAPIError.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace ferrolin {

class SessionCache;

class ZRReactionsAPIFactory {
public:
    /// True when the service accepted the change.
    using ReactionCompletion = std::function<void(bool accepted)>;
    /// One page of people, or the error of a failed fetch.
    using FetchResult = std::variant<std::vector<ReactionModel>, ZRAPIError>;
    using FetchCompletion = std::function<void(const FetchResult& result)>;

    /// Over the shared version-2 client and the shared session cache; created on first use and
    /// kept for the life of the process.
    static ZRReactionsAPIFactory& shared();

    ZRReactionsAPIFactory(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);
    virtual ~ZRReactionsAPIFactory() = default;

    /// POSTs the reaction with {"program"}; the answer's body is not read.
    virtual void addReaction(ZRReactionType type, qint64 contentItemId,
                             ReactionCompletion completion = nullptr);
    /// DELETEs the reaction with {"program"} in the query.
    virtual void removeReaction(ZRReactionType type, qint64 contentItemId,
                                ReactionCompletion completion = nullptr);
    /// GETs one page of the people who reacted, with "program", "page_size" and, when given,
    /// "older_than_id". A body without a "reactions" array of objects is the incorrect-response
    /// error; people the model refuses are left out. A failure that carries no error completes
    /// with the unknown error, so a caller never mistakes it for an empty page.
    virtual void fetchReactions(ZRReactionType type, qint64 contentItemId, int pageSize,
                                const std::optional<QString>& olderThanId,
                                FetchCompletion completion);

    const std::shared_ptr<ZRAPIClientProtocol> apiClient;

private:
    static std::optional<QString> path(ZRReactionType type, qint64 contentItemId);
    struct Target {
        QString path;
        QString programId;
    };
    /// The path and program of a request about the item; none after `failed` got the
    /// incorrect-request error (no path word, or no current program).
    std::optional<Target> targetOf(ZRReactionType type, qint64 contentItemId,
                                   const Endpoint::Failed& failed) const;
    void changeReaction(bool adding, ZRReactionType type, qint64 contentItemId,
                        ReactionCompletion completion);

    SessionCache& session_;
};

} // namespace ferrolin
