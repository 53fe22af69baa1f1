// Asks the service for a trackable link of a content item before the member shares it, so the
// shared address can be attributed to the member: one POST to "contents/<item id>/trackable_links"
// with {"program"} for the current program. Nothing is stored, retried or shown here.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/TrackableLink.h"
#include "Models/ZRAPIError.h"

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class SessionCache;
class ZRFeedContentItem;

class TrackableLinksAPI {
public:
    using Result = std::variant<TrackableLink, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    /// Over `client`, for the shared session cache's current program.
    explicit TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client);
    TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);
    virtual ~TrackableLinksAPI() = default;

    /// Completes exactly once: with the link of the answer; with the incorrect-request error at
    /// once, sending nothing, when there is no current program; with the incorrect-response
    /// error for an answer that holds no link or a failure that carries no error; else with the
    /// client's error. The request keeps only `completion`, so this client may go away as soon
    /// as it returns.
    virtual void createTrackableLink(const ZRFeedContentItem& item, Completion completion);

    const std::shared_ptr<ZRAPIClientProtocol> client;

private:
    SessionCache& session_;
};

} // namespace ferrolin
