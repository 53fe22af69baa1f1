// "Your Posts": the member's published posts on the submit tab.
#pragma once

#include "Views/Submission/SummaryShortListViewModel.h"

namespace ferrolin {

class YourPostsShortListViewModel : public SummaryShortListViewModel {
public:
    explicit YourPostsShortListViewModel(std::optional<ContentShortListItems> items)
        : SummaryShortListViewModel(SubmissionSummaryContentState::published, std::move(items)) {}
};

static_assert(SummaryShortListViewModelProtocol<YourPostsShortListViewModel>);

} // namespace ferrolin
