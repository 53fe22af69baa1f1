/*
 * Rebuilds the description from its bare characters after the base is constructed, so any styling
 * in it is dropped.
 */
#include "Views/ImageContentCardViewModel.h"

namespace ferrolin {

ImageContentCardViewModel::ImageContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item)
    : LandscapeContentCardViewModel(std::move(item)) {
    const QString text = description().isEmpty() ? title().string() : description().string();
    setDescription(ui::AttributedString(text));
}

} // namespace ferrolin
