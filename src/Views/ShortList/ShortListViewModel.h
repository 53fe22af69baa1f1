// A section that lists rows: the first `numberOfVisibleItems` of its entries and a "See All"
// button for the rest. No entries yet (`allItems` absent) means still loading; an empty list
// means there is nothing to show. The row view class comes with the model, so that one list
// view shows rows of any kind.
#pragma once

#include "Views/ShortList/ShortListItemViewModel.h"
#include "Views/ShortList/ShortListSectionViewModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ShortListItemView;

class ShortListViewModel : public ShortListSectionViewModel {
public:
    using Item = std::shared_ptr<ShortListItemViewModel>;
    using Items = std::vector<Item>;
    /// Makes the row view of one row model, or null when the row is of another kind.
    using ItemViewType = ShortListItemView* (*)(const Item& viewModel);

    ShortListViewModel(ItemViewType itemViewType, const QString& title, ui::Image titleIcon,
                       ui::Image emptyIcon, QString emptyTitle, std::optional<QString> emptyPrompt,
                       const std::optional<QString>& emptyActionButtonTitle,
                       int numberOfVisibleItems, std::optional<Items> items);

    /// Read anew on every rebuild of the list view.
    virtual bool moreButtonIsHidden() const;
    /// The first `numberOfVisibleItems` entries; absent while loading.
    virtual std::optional<Items> visibleItems() const;

    const ItemViewType itemViewType;
    const int numberOfVisibleItems;
    const QString moreButtonTitle;
    const std::optional<Items> allItems;
};

} // namespace ferrolin
