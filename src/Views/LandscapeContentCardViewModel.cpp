#include "Views/LandscapeContentCardViewModel.h"

#include "Models/ZRFeedContentItem.h"
#include "Views/FeedContentCard.h"

namespace ferrolin {

LandscapeContentCardViewModel::LandscapeContentCardViewModel(
    std::shared_ptr<ZRFeedContentItem> item)
    : FeedContentCardViewModel(item),
      imageAspectRatio_(item->isSquare() ? Constants::squareImageAspectRatio
                                         : Constants::defaultImageAspectRatio) {}

int LandscapeContentCardViewModel::imageHeight() const {
    return int(FeedContentCard::Constants::screenWidth() / imageAspectRatio_);
}

int LandscapeContentCardViewModel::titleTopOffset() const {
    return contentTagHeight() + (isImageHidden() ? 0 : imageHeight()) + 16;
}

void LandscapeContentCardViewModel::loadCardImage(Completion completion) {
    // Without a URL the load reports an error at once, which marks the picture failed.
    const std::weak_ptr<int> alive = lifetime_;
    loadImage([this, alive, completion](const LoadImageResult& result) {
        if (!alive.expired())
            apply(result);
        completion(result);
    });
}

void LandscapeContentCardViewModel::apply(const LoadImageResult& result) {
    switch (result.kind) {
    case LoadImageResult::Kind::gifData:
        animatedImage_ = AnimatedImage::fromData(result.gifData);
        // Bytes that are no GIF after all show as a failed picture, not as an empty one.
        imageLoadingFailed_ = imageLoadingFailed_ || !animatedImage_;
        break;
    case LoadImageResult::Kind::image:
        image_ = result.image;
        break;
    case LoadImageResult::Kind::error:
        imageLoadingFailed_ = true;
        break;
    }
}

} // namespace ferrolin
