// Following or unfollowing a channel, wherever the member asks for it (the channel's page, the
// explore list, the feed's channel cards): one request to the service, whose client stores the
// channel as the service returns it, and the caller's analytics event, sent only once the
// service accepted the change, so that a refused follow is never reported as one.
//
// The operation keeps nothing of its own: the request's completion holds the client's tracker
// and the caller's event and completion, and the caller guards its own state in them.
#pragma once

#include "API/ContentChannelsAPI.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace ferrolin {

class Tracker;

class ChannelFollowing {
public:
    struct Event {
        QString name;
        QJsonObject properties;
    };
    /// Made when the service has accepted the change; may name no event (an empty name).
    using EventOnSuccess = std::function<Event()>;

    /// Through `channels`; without a client every request completes with the
    /// incorrect-request error and nothing is sent.
    ChannelFollowing(ContentChannelsAPI* channels, std::shared_ptr<Tracker> tracker);

    /// Follows (or, with `follow` false, unfollows) the channel `channelId`; `completion` gets
    /// the client's outcome after the event has gone out.
    void setFollowing(const QString& channelId, bool follow, EventOnSuccess event,
                      ContentChannelsAPI::Completion completion) const;

private:
    ContentChannelsAPI* channels_;
    std::shared_ptr<Tracker> tracker_;
};

} // namespace ferrolin
