// The member's own posts on the submit tab, one short list per state, and which of the lists
// other than Your Posts the landing shows: those with at least one row. A list whose summary
// is missing (nothing answered yet, or the request failed) is loading, and so not shown.
//
// Rows are built from each element's own JSON as the service sent it; an element that is no
// JSON object or no content item is left out without a message.
#pragma once

#include "Models/SubmissionSummary.h"
#include "Views/Submission/ArchivedShortListViewModel.h"
#include "Views/Submission/InReviewShortListViewModel.h"
#include "Views/Submission/ScheduledShortListViewModel.h"
#include "Views/Submission/SummaryShortListViewModel.h"
#include "Views/Submission/YourPostsShortListViewModel.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace ferrolin {

struct SubmissionLandingSummaryViewModel {
    struct Builder {
        /// The rows a list is made with: the three it shows and a fourth, which tells it to
        /// offer "See All". A summary may list a thousand posts of a state; the rest of them
        /// would be read only to be left unshown.
        static constexpr std::size_t rowsMade = SummaryShortListViewModel::visibleItemCount + 1;

        /// The list `T` of the first content items among `items`; loading when `items` is
        /// absent.
        template <SummaryShortListViewModelProtocol T>
        static std::shared_ptr<const T>
        shortListViewModel(const std::optional<SubmissionSummary::Items>& items) {
            return std::make_shared<const T>(rows(items, rowsMade));
        }
        /// The rows of the first `limit` content items among `items`.
        static std::optional<ContentShortListItems>
        rows(const std::optional<SubmissionSummary::Items>& items, std::size_t limit);
    };

    bool displayInReviewSection = false;
    bool displayScheduledSection = false;
    bool displayArchivedSection = false;
    std::shared_ptr<const YourPostsShortListViewModel> yourPostsShortListViewModel;
    std::shared_ptr<const InReviewShortListViewModel> inReviewShortListViewModel;
    std::shared_ptr<const ArchivedShortListViewModel> archivedShortListViewModel;
    std::shared_ptr<const ScheduledShortListViewModel> scheduledShortListViewModel;

    /// Every list loading.
    SubmissionLandingSummaryViewModel() : SubmissionLandingSummaryViewModel(std::nullopt) {}
    /// The lists of `summary`; none gives every list loading. A failed request's error would
    /// change nothing in the lists, so it is not taken.
    explicit SubmissionLandingSummaryViewModel(const std::optional<SubmissionSummary>& summary);
};

} // namespace ferrolin
