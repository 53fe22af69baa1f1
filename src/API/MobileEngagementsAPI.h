// Records, after the member has shared a content item, which channel it went out on and with
// which trackable URL: one POST to "contents/<item id>/engagements" for the current program,
// carrying one engagement with one share intent. Nothing is stored, retried or shown here.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/MobileEngagement.h"
#include "Models/ZRAPIError.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <variant>

namespace ferrolin {

class SessionCache;
class ZRFeedContentItem;

class MobileEngagementsAPI {
public:
    /// The keys of the parameters that the caller fills; other keys are ignored.
    struct Constants {
        /// Text: the network or app the item was shared on.
        static constexpr const char* shareChannel = "shareChannel";
        /// Text: the id of the item's content channel.
        static constexpr const char* contentChannelId = "contentChannelId";
        /// QUrl: the trackable URL that was shared.
        static constexpr const char* trackableURL = "trackableURL";
    };

    using Result = std::variant<MobileEngagement, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    /// Over `client`, for the shared session cache's current program.
    explicit MobileEngagementsAPI(std::shared_ptr<ZRAPIClientProtocol> client);
    MobileEngagementsAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);
    virtual ~MobileEngagementsAPI() = default;

    /// Completes exactly once. At once with the incorrect-request error, sending nothing, when
    /// there is no current program or `parameters` lacks one of the three keys or holds a value
    /// of another type there (an invalid URL counts as none). Else with the first engagement of
    /// the answer; with the incorrect-response error for an answer without one, and for a
    /// failure that carries no error, so the caller always learns that the engagement was not
    /// recorded; else with the client's error. The request keeps only `completion`, so this
    /// client may go away as soon as it returns.
    virtual void postEngagement(const ZRFeedContentItem& item, const QVariantMap& parameters,
                                Completion completion);

    const std::shared_ptr<ZRAPIClientProtocol> client;

private:
    SessionCache& session_;
};

} // namespace ferrolin
