/*
 * Turns a feed source and one item into the JSON object that analytics events carry. The
 * constructor copies the location and campaign token of a single-item source into the public
 * fields; `location()` then picks a word by feed type, and `properties()` puts it beside the
 * item's ids, leaving out an optional key whose value is missing. Nothing is cached: both calls
 * read the fields as they are at that moment.
 */
#include "Lib/FeedItemTrackingProperties.h"

#include "Models/SingleItemFeedSource.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

FeedItemTrackingProperties::FeedItemTrackingProperties(std::shared_ptr<const FeedSource> feedSource)
    : feedSource(std::move(feedSource)) {
    // The parameter has the field's name and has already been moved from, so the bare name would
    // be null here; `this->` reaches the field. A null source makes the cast give null, and both
    // fields stay unset.
    if (const auto* singleItem =
            dynamic_cast<const SingleItemFeedSource*>(this->feedSource.get())) {
        customLocation = singleItem->location;
        deeplinkCampaignToken = singleItem->campaignToken;
    }
}

std::optional<QString> FeedItemTrackingProperties::location() const {
    if (!feedSource)
        return customLocation;
    switch (feedSource->type) {
    case FeedType::home:
        return feedSource->filter ? feedSource->filter->type
                                  : QString::fromLatin1(Constants::personalizedFeedLocation);
    case FeedType::singleItem:
        return customLocation;
    case FeedType::channel:
        return QString::fromLatin1(Constants::channelLocation);
    case FeedType::bookmarks:
        return QString::fromLatin1(Constants::bookmarksLocation);
    case FeedType::posts:
    case FeedType::submissionSummary:
        return QString::fromLatin1(Constants::recentActivityLocation);
    case FeedType::searchResults:
        return QString::fromLatin1(Constants::searchResultsLocation);
    }
    return customLocation;
}

QJsonObject FeedItemTrackingProperties::properties(const ZRFeedItem& item,
                                                   std::optional<int> position) const {
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    QJsonObject result;
    if (const std::optional<QString> where = location(); where && !where->isEmpty())
        result.insert(key(Constants::locationKey), *where);
    result.insert(key(Constants::contentIdKey), item.Id);
    if (const auto* content = dynamic_cast<const ZRFeedContentItem*>(&item))
        result.insert(key(Constants::feedItemIdKey), content->feedItemId);
    // The test asks whether a value is present, not whether it is non-zero, so position 0 is sent.
    if (position)
        result.insert(key(Constants::positionKey), *position);
    if (feedSource && feedSource->type == FeedType::channel && feedSource->channel) {
        result.insert(key(Constants::contentChannelIdKey), feedSource->channel->id);
        result.insert(key(Constants::contentChannelNameKey), feedSource->channel->name);
    }
    if (feedSource && feedSource->advocateId)
        result.insert(key(Constants::profileIdKey), *feedSource->advocateId);
    if (deeplinkCampaignToken)
        result.insert(key(Constants::deeplinkCampaignTokenKey), *deeplinkCampaignToken);
    return result;
}

} // namespace ferrolin
