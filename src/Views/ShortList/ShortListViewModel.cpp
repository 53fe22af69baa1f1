/*
 * Holds a list's entries and decides how many are shown and whether a see-more button is needed.
 * Absent entries stay distinct from an empty list throughout.
 */
#include "Views/ShortList/ShortListViewModel.h"

#include "Extensions/V330.h"

#include <algorithm>

namespace ferrolin {

// A negative count becomes 0; otherwise the `size_t` conversion in `visibleItems` would turn -1
// into a huge number and show every entry.
ShortListViewModel::ShortListViewModel(ItemViewType itemViewType, const QString& title,
                                       ui::Image titleIcon, ui::Image emptyIcon, QString emptyTitle,
                                       std::optional<QString> emptyPrompt,
                                       const std::optional<QString>& emptyActionButtonTitle,
                                       int numberOfVisibleItems, std::optional<Items> items)
    : ShortListSectionViewModel(title, std::move(titleIcon), std::move(emptyIcon),
                                std::move(emptyTitle), std::move(emptyPrompt),
                                emptyActionButtonTitle),
      itemViewType(itemViewType), numberOfVisibleItems(std::max(0, numberOfVisibleItems)),
      moreButtonTitle(V330::profileShortListSeeAllButtonTitle().toUpper()),
      allItems(std::move(items)) {}

// With 3 visible, 3 entries hide the button and 4 show it.
bool ShortListViewModel::moreButtonIsHidden() const {
    return !allItems || numberOfVisibleItems >= int(allItems->size());
}

std::optional<ShortListViewModel::Items> ShortListViewModel::visibleItems() const {
    if (!allItems)
        return std::nullopt;
    // The smaller number keeps the end iterator in range: 3 visible of 2 entries copies 2.
    const auto count = std::min(allItems->size(), size_t(numberOfVisibleItems));
    return Items(allItems->begin(), allItems->begin() + std::ptrdiff_t(count));
}

} // namespace ferrolin
