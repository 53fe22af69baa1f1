/*
 * Turns a member's submission summary into four short lists. Each state's items go through
 * itemsOf() and Builder::rows(), which parses them into row models, and the finished lists then
 * decide which sections show. An absent summary stays absent along this path, so loading is not
 * mistaken for an empty list.
 */
#include "Views/Submission/SubmissionLandingSummaryViewModel.h"

#include "Models/ZRFeedContentItem.h"

#include <QJsonDocument>

namespace ferrolin {

namespace {

// Asks for the rows made, not the items received: a state whose elements were all skipped counts
// as having none.
bool showsRows(const ShortListViewModel& list) {
    const std::optional<ShortListViewModel::Items> visible = list.visibleItems();
    return visible && !visible->empty();
}

template <class T>
std::optional<SubmissionSummary::Items> itemsOf(const std::optional<SubmissionSummary>& summary,
                                                T SubmissionSummary::*items) {
    return summary ? std::optional<SubmissionSummary::Items>((*summary).*items) : std::nullopt;
}

} // namespace

std::optional<ContentShortListItems> SubmissionLandingSummaryViewModel::Builder::rows(
    const std::optional<SubmissionSummary::Items>& items, std::size_t limit) {
    if (!items)
        return std::nullopt;
    ContentShortListItems rows;
    for (const ItemWithJsonSource<AnyFeedItemDecodable>& element : *items) {
        // Counts rows made, not elements read: with a limit of 4 and an unusable second element,
        // the fifth element becomes the fourth row. Checking first saves parsing an element that
        // would be dropped.
        if (rows.size() == limit)
            break;
        const QJsonDocument json = QJsonDocument::fromJson(element.json);
        if (!json.isObject())
            continue;
        if (auto content =
                std::dynamic_pointer_cast<ZRFeedContentItem>(ZRFeedItem::item(json.object())))
            rows.push_back(std::make_shared<ActivityShortListItemViewModel>(std::move(content)));
    }
    return rows;
}

SubmissionLandingSummaryViewModel::SubmissionLandingSummaryViewModel(
    const std::optional<SubmissionSummary>& summary)
    : yourPostsShortListViewModel(Builder::shortListViewModel<YourPostsShortListViewModel>(
          itemsOf(summary, &SubmissionSummary::publishedItems))),
      inReviewShortListViewModel(Builder::shortListViewModel<InReviewShortListViewModel>(
          itemsOf(summary, &SubmissionSummary::pendingItems))),
      archivedShortListViewModel(Builder::shortListViewModel<ArchivedShortListViewModel>(
          itemsOf(summary, &SubmissionSummary::archivedItems))),
      scheduledShortListViewModel(Builder::shortListViewModel<ScheduledShortListViewModel>(
          itemsOf(summary, &SubmissionSummary::scheduledItems))) {
    // Set here rather than in the initializer list: the flags are declared before the lists, so
    // they would be initialized before the lists exist.
    displayInReviewSection = showsRows(*inReviewShortListViewModel);
    displayScheduledSection = showsRows(*scheduledShortListViewModel);
    displayArchivedSection = showsRows(*archivedShortListViewModel);
}

} // namespace ferrolin
