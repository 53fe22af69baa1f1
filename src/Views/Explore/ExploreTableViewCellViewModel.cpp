/*
 * Turns a channel into the plain values a row shows, and works out the feed identifier by which
 * the row asks for its unviewed count.
 */
#include "Views/Explore/ExploreTableViewCellViewModel.h"

#include "Lib/SessionCache.h"
#include "Models/FeedSource.h"

namespace ferrolin {

// The id, the index and the follower count share one type, so swapped arguments would compile
// without complaint.
ExploreTableViewCellViewModel::ExploreTableViewCellViewModel(qint64 channelId, QString sourceId,
                                                             qint64 index, qint64 followerCount,
                                                             QString name,
                                                             std::optional<QUrl> backgroundImageUrl,
                                                             bool following)
    : channelId(channelId), sourceId(std::move(sourceId)), index(index),
      followerCount(followerCount), name(std::move(name)),
      backgroundImageUrl(std::move(backgroundImageUrl)), following(following) {}

// The identifier comes from a temporary feed source built with the session's current program. It
// is fixed at construction, so a later change of program does not reach an existing view model.
ExploreTableViewCellViewModel::ExploreTableViewCellViewModel(const Channel& channel)
    : ExploreTableViewCellViewModel(channel.id,
                                    FeedSource(FeedType::channel, channel, std::nullopt,
                                               SessionCache::sharedInstance().program())
                                        .identifier(),
                                    channel.index, channel.followerCount, channel.name,
                                    channel.backgroundImage, channel.following) {}

} // namespace ferrolin
