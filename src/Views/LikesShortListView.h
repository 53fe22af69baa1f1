// The row of the first people who liked an item: their avatars, a count item ("+7 more") when
// more liked it than fit, a spinner while the likes load, and nothing when nobody liked it.
#pragma once

#include "Views/LikesListItemViewModel.h"
#include "platform/ui/View.h"

#include <vector>

namespace ui {
class ActivityIndicatorView;
}

namespace ferrolin {

/// The likers to show and how many more there are.
struct LikesShortListViewModel {
    /// The first `limit` − 1 likers and a count item when more than `limit` liked the item.
    LikesShortListViewModel(const std::vector<ReactionModel>& reactions, qint64 totalCount,
                            int limit);
    std::vector<LikesListItemViewModel> items;
    qint64 moreCount = 0;
};

class LikesShortListViewDelegate {
public:
    virtual ~LikesShortListViewDelegate() = default;
    virtual void didTapMoreItem() = 0;
    virtual void didTapItem(int index) = 0;
};

class LikesShortListView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double itemSize = 40;
        static constexpr double itemSpacing = 10;
    };

    LikesShortListView();

    /// Held weakly.
    void setDelegate(LikesShortListViewDelegate* delegate) { delegate_ = delegate; }
    void showLoading();
    void configure(const LikesShortListViewModel& viewModel);
    /// The avatars and the count item, left to right.
    const std::vector<ui::View*>& itemViews() const { return itemViews_; }

private:
    void clearItems();

    LikesShortListViewDelegate* delegate_ = nullptr;
    ui::ActivityIndicatorView* spinner_;
    std::vector<ui::View*> itemViews_;
};

} // namespace ferrolin
