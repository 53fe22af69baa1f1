/*
 * Maps the state of a group of posts to the arguments of the base short list. Two helpers choose
 * the icon and decide on the empty state, and the constructor passes their answers on with the
 * rows.
 */
#include "Views/Submission/SummaryShortListViewModel.h"

#include "Extensions/V350.h"
#include "Views/ContentShortListItemView.h"

namespace ferrolin {

namespace {

// The switch has no default, so a compiler can warn about a new state. `uploading` leaves the
// switch for the shared return.
const char* titleIconName(SubmissionSummaryContentState state) {
    switch (state) {
    case SubmissionSummaryContentState::published:
        return "your-posts-icon";
    case SubmissionSummaryContentState::pending:
        return "pending-icon";
    case SubmissionSummaryContentState::scheduled:
        return "calendar";
    case SubmissionSummaryContentState::archived:
        return "archived-icon";
    case SubmissionSummaryContentState::uploading:
        break;
    }
    return "cloudUploadCopy";
}

bool hasEmptyState(SubmissionSummaryContentState state) {
    return state == SubmissionSummaryContentState::published;
}

} // namespace

// In the initialisers `state` is the parameter; the member of that name is set after the base is
// built.
SummaryShortListViewModel::SummaryShortListViewModel(SubmissionSummaryContentState state,
                                                     std::optional<ContentShortListItems> items)
    : ShortListViewModel(
          &ContentShortListItemView::make, ferrolin::title(state),
          ui::Image::named(QLatin1String(titleIconName(state))),
          hasEmptyState(state) ? ui::Image::named(u"empty-activities-icon"_qs) : ui::Image(),
          hasEmptyState(state) ? V350::submissionYourPostsShortListEmptyStateTitle() : QString(),
          hasEmptyState(state)
              ? std::optional<QString>(V350::submissionYourPostsShortListEmptyStatePrompt())
              : std::nullopt,
          std::nullopt, visibleItemCount, shortListItems(items)),
      state(state) {}

} // namespace ferrolin
