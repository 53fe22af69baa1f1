/*
 * Hands fixed texts and icons to the base model, so instances start out alike and need no input.
 */
#include "Views/ConnectionsShortListViewModel.h"

#include "Extensions/V330.h"

namespace ferrolin {

// The closing std::nullopt leaves the empty state without a button.
ConnectionsShortListViewModel::ConnectionsShortListViewModel()
    : ShortListSectionViewModel(V330::profileConnectionShortListTitle(),
                                ui::Image::named(u"connections-list-icon"_qs),
                                ui::Image::named(u"empty-connections-icon"_qs),
                                V330::profileConnectionShortListEmptyStateTitle(),
                                V330::profileConnectionShortListEmptyStatePrompt(), std::nullopt) {}

} // namespace ferrolin
