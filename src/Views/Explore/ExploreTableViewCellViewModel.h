// What one row of the explore list shows of a channel, built from the channel value.
#pragma once

#include "Models/Channel.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace ferrolin {

struct ExploreTableViewCellViewModel {
    qint64 channelId = 0;
    /// The identifier of the channel's feed: the key of its newest viewed item.
    QString sourceId;
    /// The channel's position in the program's stored list, default channels included.
    qint64 index = 0;
    qint64 followerCount = 0;
    QString name;
    std::optional<QUrl> backgroundImageUrl;
    bool following = false;

    ExploreTableViewCellViewModel(qint64 channelId, QString sourceId, qint64 index,
                                  qint64 followerCount, QString name,
                                  std::optional<QUrl> backgroundImageUrl, bool following);
    explicit ExploreTableViewCellViewModel(const Channel& channel);
};

/// The owner of explore rows, asked to follow (true) or unfollow (false) a row's channel.
class FollowChannelProtocol {
public:
    virtual ~FollowChannelProtocol() = default;
    virtual void toggleFollow(const ExploreTableViewCellViewModel& viewModel, bool follow) = 0;
};

} // namespace ferrolin
