// The client of the service's content channels: fetches the current program's channel list
// into the object store, and follows or unfollows one channel, storing it as the service
// returns it.
//
// Callers learn of new data through the store's change notifications; a completion only says
// whether the request succeeded, and is called exactly once when given:
// - a list whose body does not decode completes with the incorrect-response error (the store
//   keeps the list it had), so a caller never takes an unusable answer for fresh data;
// - a follow or unfollow whose body does not decode completes with the same error;
// - a follow the service accepted for a channel that is not stored here completes as a
//   success: the service's state changed, there is just nothing local to update.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace ferrolin {

class SessionCache;

class ContentChannelsAPI {
public:
    /// No error means success.
    using Completion = std::function<void(const std::optional<ZRAPIError>& error)>;

    /// Over the shared version-2 client and the shared session cache; created on first use and
    /// never released.
    static ContentChannelsAPI& shared();

    ContentChannelsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// GET "content_channels" for the current program and the screen's width in pixels;
    /// stores the list. Without a current program or a stored session nothing is sent and the
    /// completion gets the incorrect-request error at once.
    void fetchChannels(Completion completion = nullptr);
    /// PUT "content_channels/<id>/follow" (or "/unfollow" when `following` is false) for the
    /// current program; stores the returned channel. Without a current program nothing is sent
    /// and the completion gets the incorrect-request error at once.
    void setFollowing(const QString& channelId, bool following, Completion completion = nullptr);
    /// Replaces the stored channel list with the one of a list answer, in the answer's order.
    /// Throws DecodingError for a body that is no channel list, and the store's errors.
    void saveChannelList(const std::optional<QJsonValue>& body);

    const std::shared_ptr<ZRAPIClientProtocol> apiClient;

private:
    static std::monostate storeFollowedChannel(const std::optional<QJsonValue>& body);

    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
