// "Archived": the member's archived posts on the submit tab.
#pragma once

#include "Views/Submission/SummaryShortListViewModel.h"

namespace ferrolin {

class ArchivedShortListViewModel : public SummaryShortListViewModel {
public:
    explicit ArchivedShortListViewModel(std::optional<ContentShortListItems> items)
        : SummaryShortListViewModel(SubmissionSummaryContentState::archived, std::move(items)) {}
};

static_assert(SummaryShortListViewModelProtocol<ArchivedShortListViewModel>);

} // namespace ferrolin
