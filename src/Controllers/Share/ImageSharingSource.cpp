/*
 * Picks the picture to hand to a share target, or none when the target is unsuitable or no usable
 * picture is cached. Each check in itemFor() returns early, so the disk is read only after the
 * target and the item's image address have passed.
 */
#include "Controllers/Share/ImageSharingSource.h"

#include "Controllers/Share/ShareActivityType.h"
#include "Models/ZRFeedContentItem.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

// Built on the first call and shared afterwards, so the returned reference stays valid.
const QStringList& ImageSharingSource::Constants::noImageActivityTypes() {
    static const QStringList types{
        ShareActivityType::postToTwitter, ShareActivityType::mail,
        ShareActivityType::gmail,         ShareActivityType::message,
        ShareActivityType::buffer,        ShareActivityType::postToFacebook,
        ShareActivityType::linkedIn};
    return types;
}

ImageSharingSource::ImageSharingSource(std::shared_ptr<const ZRFeedContentItem> item,
                                       std::optional<TrackableLink> link,
                                       std::shared_ptr<webimage::ImageCache> cache)
    : SocialSharingSource(std::move(item), std::move(link)),
      cache_(cache ? std::move(cache) : webimage::ImageManager::shared()->imageCache()) {}

// An unknown target, given as none, is treated like a listed one and gets no image.
std::optional<ui::Image>
ImageSharingSource::itemFor(const std::optional<QString>& activityType) const {
    if (!activityType || Constants::noImageActivityTypes().contains(*activityType))
        return std::nullopt;
    if (!item->shareableImageUrl)
        return std::nullopt;
    // The key must come from the same cacheKey() the image was stored under; a miss returns none
    // and starts no download.
    const std::optional<QByteArray> data =
        cache_->diskCache().data(webimage::ImageManager::cacheKey(*item->shareableImageUrl));
    if (!data)
        return std::nullopt;
    ui::Image image = webimage::ImageCache::decode(*data);
    // Bytes that do not decode count as no image.
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace ferrolin
