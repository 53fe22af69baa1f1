/*
 * Sets up the activity short list by handing the base class its item view factory, title, images,
 * empty-state texts and converted items.
 */
#include "Views/ActivityShortListViewModel.h"

#include "Extensions/V330.h"
#include "Views/ContentShortListItemView.h"

namespace ferrolin {

// Without showsEmptyPrompt only the prompt is left out; the empty state's title and image are
// passed either way.
ActivityShortListViewModel::ActivityShortListViewModel(std::optional<ContentShortListItems> items,
                                                       bool showsEmptyPrompt)
    : ShortListViewModel(
          &ContentShortListItemView::make, V330::profileActivityShortListTitle(),
          ui::Image::named(u"activity-list-icon"_qs), ui::Image::named(u"empty-activities-icon"_qs),
          V330::profileActivityShortListEmptyStateTitle(),
          showsEmptyPrompt
              ? std::optional<QString>(V330::profileActivityShortListEmptyStatePrompt())
              : std::nullopt,
          std::nullopt, 3, shortListItems(items)) {}

} // namespace ferrolin
