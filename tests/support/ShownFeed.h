// Whether a feed screen shows its first feed as a member sees it before touching it. The stored
// items reach the rows from a thread of their own, so the models can come a turn before their
// rows, and before or after the refresh that fetched them ends; a refresh that ends settles the
// list back to its top, so a row scrolled to or tapped before then moves under the pointer.
#pragma once

#include "Controllers/Feed/FeedController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Views/ZRRefreshControl.h"
#include "platform/ui/TableView.h"

namespace testsupport {

/// The models are in the rows, laid out, the table shows (not an empty or error view over it),
/// and the refresh that fetched them is over.
inline bool showsItsFirstFeed(const ferrolin::FeedViewController& screen) {
    const ferrolin::FeedController& feed = *screen.controller();
    return !feed.feedItems().empty() && !feed.isReadingItems() && !screen.tableView()->isHidden() &&
           !screen.tableView()->visibleCells().empty() && screen.refreshControl() &&
           !screen.refreshControl()->isRefreshing();
}

} // namespace testsupport
