// "Upload in progress": the member's posts still on their way to the service, one upload row
// each, all of them shown (up to 100) and in the order given. The submit tab hides the list
// while it is empty.
#pragma once

#include "Views/ShortList/ShortListViewModel.h"
#include "Views/Submission/SubmissionsShortListItemViewModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class SubmissionsShortListViewModel : public ShortListViewModel {
public:
    static constexpr int visibleItemCount = 100;
    using Rows = std::vector<std::shared_ptr<SubmissionsShortListItemViewModel>>;

    /// `items` absent gives the loading state, empty the (blank) empty state.
    explicit SubmissionsShortListViewModel(const std::optional<Rows>& items);
};

} // namespace ferrolin
