/*
 * Supplies the fixed texts, images and row maker of the bookmark short list to its base class, and
 * decides when the button to the full list shows. The prompt in the empty state is passed only for
 * a personal profile.
 */
#include "Views/BookmarkShortListViewModel.h"

#include "Extensions/V330.h"
#include "Views/ContentShortListItemView.h"

namespace ferrolin {

BookmarkShortListViewModel::BookmarkShortListViewModel(std::optional<ContentShortListItems> items,
                                                       bool isPersonal)
    : ShortListViewModel(
          &ContentShortListItemView::make, V330::profileBookmarkShortListTitle(),
          ui::Image::named(u"bookmark-list-icon"_qs), ui::Image::named(u"empty-bookmarks-icon"_qs),
          V330::profileBookmarkShortListEmptyStateTitle(),
          isPersonal ? std::optional<QString>(V330::profileBookmarkShortListEmptyStatePrompt())
                     : std::nullopt,
          std::nullopt, 3, shortListItems(items)) {}

// Absent rows and an empty list both hide the button; a single row is enough to show it.
bool BookmarkShortListViewModel::moreButtonIsHidden() const {
    const std::optional<Items> rows = visibleItems();
    return !rows || rows->empty();
}

} // namespace ferrolin
