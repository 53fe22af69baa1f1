// The short list of the member's own posts in one state on the submit tab: three rows of
// content items and "See All" for the rest. The four lists (Your Posts, In Review, Scheduled,
// Archived) differ only in their title, icon and empty state, which the state selects; only
// Your Posts ever shows its empty state, so only it has one with a picture and texts.
#pragma once

#include "Models/SubmissionSummaryContentState.h"
#include "Views/ShortList/ShortListViewModel.h"
#include "Views/ShortListItemsInitializable.h"

#include <concepts>
#include <optional>

namespace ferrolin {

class SummaryShortListViewModel : public ShortListViewModel {
public:
    static constexpr int visibleItemCount = 3;

    /// The list's posts' state: what "See All" opens.
    const SubmissionSummaryContentState state;

protected:
    /// `items` absent while the posts load.
    SummaryShortListViewModel(SubmissionSummaryContentState state,
                              std::optional<ContentShortListItems> items);
};

/// A list of posts in one state, made from its rows alone.
template <class T>
concept SummaryShortListViewModelProtocol = std::derived_from<T, SummaryShortListViewModel> &&
    std::constructible_from<T, std::optional<ContentShortListItems>>;

} // namespace ferrolin
