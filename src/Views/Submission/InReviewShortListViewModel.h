// "In Review": the member's pending posts on the submit tab.
#pragma once

#include "Views/Submission/SummaryShortListViewModel.h"

namespace ferrolin {

class InReviewShortListViewModel : public SummaryShortListViewModel {
public:
    explicit InReviewShortListViewModel(std::optional<ContentShortListItems> items)
        : SummaryShortListViewModel(SubmissionSummaryContentState::pending, std::move(items)) {}
};

static_assert(SummaryShortListViewModelProtocol<InReviewShortListViewModel>);

} // namespace ferrolin
