/*
 * Finds the follow state by turning the item's subject into a channel id and reading that channel
 * from the store; a step that fails gives false.
 */
#include "Views/FollowChannelButtonProtocol.h"

#include "Models/Channel.h"
#include "Models/StringlyTypedId.h"
#include "Models/ZRFeedCallToActionItem.h"

namespace ferrolin {

bool FollowChannelButtonProtocol::storedFollowing(
    const std::shared_ptr<ZRFeedCallToActionItem>& action) {
    if (!action)
        return false;
    const std::optional<qint64> id = StringlyTypedId::parse(action->subjectId);
    if (!id)
        return false;
    const std::optional<Channel> channel = Channel::channel(*id);
    return channel && channel->following;
}

} // namespace ferrolin
