/*
 * Turns a feed item into the texts, picture and button of a card, or into nothing when a check
 * fails. The item's own fields are checked first, so the channel lookup happens only for an item
 * that has passed the other tests.
 */
#include "Views/CallToActionCardViewModel.h"

#include "Extensions/V330.h"
#include "Models/Channel.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/PromotedFeedCardViewModel.h"

namespace ferrolin {

std::optional<qint64> CallToActionCardViewModel::channelId(const QString& subjectId) {
    bool ok = false;
    // Text such as "12a" or a number beyond 64 bits clears ok. A padded " 12" parses as 12, so
    // only the comparison with the trimmed text turns it away.
    const qint64 id = subjectId.toLongLong(&ok, 10);
    // Qt takes surrounding spaces; the service's ids have none.
    if (!ok || subjectId.trimmed() != subjectId)
        return std::nullopt;
    return id;
}

std::shared_ptr<CallToActionCardViewModel>
CallToActionCardViewModel::make(const ZRFeedCallToActionItem& item) {
    if (item.subType != ZRFeedCallToActionItem::Subtype::channel_follow || item.buttons.empty())
        return nullptr;
    const std::optional<qint64> id = channelId(item.subjectId);
    if (!id)
        return nullptr;
    const std::optional<Channel> channel = Channel::channel(*id);
    if (!channel)
        return nullptr;
    std::shared_ptr<CallToActionCardViewModel> model(new CallToActionCardViewModel());
    model->buttonModel = item.buttons.front();
    model->headerTitle = V330::recommendedChannel().toUpper();
    model->headerImage = PromotedFeedCardViewModel::followingListIcon();
    model->titleText = item.title;
    model->descriptionText = ZRFeedCallToActionItem::followersText(channel->followerCount);
    model->imageUrl_ = item.imageUrl;
    return model;
}

} // namespace ferrolin
