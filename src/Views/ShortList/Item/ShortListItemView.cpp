/*
 * Stores the row's model by value and makes the plain base row, which adds nothing to it.
 */
#include "Views/ShortList/Item/ShortListItemView.h"

namespace ferrolin {

ShortListItemView::ShortListItemView(ShortListViewModel::Item viewModel)
    : viewModel_(std::move(viewModel)) {}

ShortListItemView* ShortListItemView::make(const ShortListViewModel::Item& viewModel) {
    return new ShortListItemView(viewModel);
}

} // namespace ferrolin
