// "Scheduled": the member's scheduled posts on the submit tab.
#pragma once

#include "Views/Submission/SummaryShortListViewModel.h"

namespace ferrolin {

class ScheduledShortListViewModel : public SummaryShortListViewModel {
public:
    explicit ScheduledShortListViewModel(std::optional<ContentShortListItems> items)
        : SummaryShortListViewModel(SubmissionSummaryContentState::scheduled, std::move(items)) {}
};

static_assert(SummaryShortListViewModelProtocol<ScheduledShortListViewModel>);

} // namespace ferrolin
