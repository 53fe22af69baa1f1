/*
 * Picks the caption's text from the item: the title, else the description, else a fixed text. Each
 * is trimmed before the test, so one of only spaces counts as empty.
 */
#include "Views/ImageDescriptionViewModel.h"

#include "Extensions/V330.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

ImageDescriptionViewModel::ImageDescriptionViewModel(const ZRFeedContentItem& item)
    : title_(item.sourceName), imageUrl_(item.sourceImageUrl) {
    description_ = item.title.toString().trimmed();
    if (description_.isEmpty())
        description_ = item.itemDescription.toString().trimmed();
    if (description_.isEmpty())
        description_ = V330::profileShortListItemEmptyTitle();
}

} // namespace ferrolin
