/*
 * Builds the section and swaps its content for the empty state each time it is configured.
 */
#include "Views/ConnectionsShortListView.h"

#include "platform/ui/StackView.h"

namespace ferrolin {

ConnectionsShortListView*
ConnectionsShortListView::make(std::shared_ptr<const ConnectionsShortListViewModel> viewModel,
                               std::weak_ptr<ShortListSectionViewDelegate> delegate) {
    auto* section = new ConnectionsShortListView(std::move(viewModel), std::move(delegate));
    // Runs after construction, since virtual calls from a base constructor would not reach this
    // class's configure.
    section->setUp();
    return section;
}

void ConnectionsShortListView::configure(const ShortListSectionViewModel& viewModel) {
    ShortListSectionView::configure(viewModel);
    // Clearing comes after the base call, which may have added content.
    removeAllContent();
    contentView()->addArrangedSubview(emptyStateView());
}

} // namespace ferrolin
