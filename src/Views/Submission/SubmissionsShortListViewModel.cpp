/*
 * Fills in the base short list for uploads: it passes the row view's factory, title and icon, and
 * turns the optional rows into list items.
 */
#include "Views/Submission/SubmissionsShortListViewModel.h"

#include "Extensions/V350.h"
#include "Views/ShortListItemsInitializable.h"
#include "Views/Submission/SubmissionsShortListItemView.h"

namespace ferrolin {

// Blank image and texts keep the empty state blank.
SubmissionsShortListViewModel::SubmissionsShortListViewModel(const std::optional<Rows>& items)
    : ShortListViewModel(&SubmissionsShortListItemView::make,
                         V350::submissionUploadingShortListTitle(),
                         ui::Image::named(u"cloudUploadCopy"_qs), ui::Image(), QString(),
                         std::nullopt, std::nullopt, visibleItemCount, shortListItems(items)) {}

} // namespace ferrolin
