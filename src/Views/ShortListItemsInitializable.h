// The list models that are built from content rows and from whether the profile shown is the
// member's own (the bookmark and recent-activity lists), so that one builder makes either.
#pragma once

#include "Views/ContentShortListItemViewModel.h"
#include "Views/ShortList/ShortListViewModel.h"

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

using ContentShortListItems = std::vector<std::shared_ptr<ContentShortListItemViewModel>>;

/// Rows of any kind as a list model's rows, in order; absent when absent.
template <class Row>
std::optional<ShortListViewModel::Items>
shortListItems(const std::optional<std::vector<std::shared_ptr<Row>>>& rows) {
    if (!rows)
        return std::nullopt;
    return ShortListViewModel::Items(rows->begin(), rows->end());
}

template <class T>
concept ShortListItemsInitializable = std::constructible_from < T,
        std::optional<ContentShortListItems>,
bool > ;

} // namespace ferrolin
