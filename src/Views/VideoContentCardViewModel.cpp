/*
 * Copies the duration out of a video item and derives the preview's height from the screen's
 * width.
 */
#include "Views/VideoContentCardViewModel.h"

#include "Models/ZRFeedVideoItem.h"
#include "Views/FeedContentCard.h"

namespace ferrolin {

VideoContentCardViewModel::VideoContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item)
    : FeedContentCardViewModel(item) {
    if (const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item.get()))
        duration_ = video->duration;
}

int VideoContentCardViewModel::previewHeight() const {
    // The conversion drops the fraction: 375 / 1.64 is 228.66, which gives 228.
    return int(FeedContentCard::Constants::screenWidth() / 1.64);
}

} // namespace ferrolin
