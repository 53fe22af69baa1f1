// The image of a share: the item's shareable image as the image cache holds it on disk (the
// share builder loads it there before the sheet opens), for the targets that take an image.
#pragma once

#include "Controllers/Share/SocialSharingSource.h"
#include "platform/ui/Image.h"

#include <QStringList>

namespace webimage {
class ImageCache;
}

namespace ferrolin {

class ImageSharingSource : public SocialSharingSource {
public:
    struct Constants {
        static const QStringList& noImageActivityTypes();
    };

    /// Reads `cache`; none means the shared image manager's.
    ImageSharingSource(std::shared_ptr<const ZRFeedContentItem> item,
                       std::optional<TrackableLink> link,
                       std::shared_ptr<webimage::ImageCache> cache = nullptr);

    std::optional<ui::Image> itemFor(const std::optional<QString>& activityType) const;

private:
    std::shared_ptr<webimage::ImageCache> cache_;
};

} // namespace ferrolin
