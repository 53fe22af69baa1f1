/*
 * Picks a target's address: without a link the item's own page or, failing that, its background
 * image; with one, the short address unless the target is the item's own network.
 */
#include "Controllers/Share/SocialSharingSource.h"

#include "Controllers/Share/ShareActivityType.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

SocialSharingSource::SocialSharingSource(std::shared_ptr<const ZRFeedContentItem> item,
                                         std::optional<TrackableLink> link)
    : item(std::move(item)), link(std::move(link)) {}

std::optional<QUrl> SocialSharingSource::url(const std::optional<QString>& activityType) const {
    if (!link) {
        if (item->externalContentUrl)
            return item->externalContentUrl;
        return item->backgroundImageUrl;
    }
    const QString host = item->externalContentUrl ? item->externalContentUrl->host() : QString();
    const QString activity = activityType.value_or(QString());
    if (host == QLatin1String(socialNetworkHost) && activity == ShareActivityType::postToFacebook)
        return link->uniquifiedOriginalURL;
    // Looser than the exact match above: mobile.twitter.com counts here, while m.facebook.com
    // fails there and gets the short address. A null activity became an empty string, which
    // matches neither network.
    if (host.contains(QLatin1String(microBlogDomain)) &&
        activity == ShareActivityType::postToTwitter)
        return link->uniquifiedOriginalURL;
    return link->shortURL;
}

} // namespace ferrolin
