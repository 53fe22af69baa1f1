// The member's bookmarks as a feed under a bar of two filters, latest and unread. Choosing a
// filter switches the screen to the stored feed of that sorting; the unread sorting has an
// empty view of its own.
#pragma once

#include "Controllers/Feed/FeedViewController.h"
#include "Models/BookmarkSorting.h"
#include "Views/FilterBars/BookmarksFilterBar.h"

#include <QPointer>

namespace ferrolin {

class BookmarksViewController : public FeedViewController {
    Q_OBJECT
public:
    /// Sorted by `preSelectedSorting`, latest when none. `factory`: the feed fetch factory.
    explicit BookmarksViewController(std::optional<BookmarkSorting> preSelectedSorting,
                                     std::shared_ptr<ZRFeedAPIFactory> factory);
    ~BookmarksViewController() override;

    const std::optional<BookmarkSorting>& preSelectedSorting() const { return preSelectedSorting_; }
    BookmarksFilterBar* filterBar() const { return filterBar_; }
    /// The sorting of the current feed source.
    BookmarkSorting sorting() const;

    void setFeedSource(std::shared_ptr<const FeedSource> source) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    /// The member chose a filter.
    void filterBarValueChanged();
    /// The caught-up texts for the unread sorting, the generic empty feed otherwise.
    void updateEmptyView();

private:
    std::optional<BookmarkSorting> preSelectedSorting_;
    QPointer<BookmarksFilterBar> filterBar_;
};

} // namespace ferrolin
