/*
 * Reads the image's URL from the item on each call.
 */
#include "Views/ImageContentViewModel.h"

#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

std::optional<QUrl> ImageContentViewModel::imageUrl() const {
    return item()->shareableImageUrl;
}

} // namespace ferrolin
