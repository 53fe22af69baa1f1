// The tab strip of the tab pager: a horizontally scrolling row with one title cell per page,
// a badge with each title where there is one, and a current-tab bar under the current title
// that slides and stretches as the member taps a tab or swipes between pages.
//
// In finite mode each tab shows once and the bar moves inside the scrolling content. In
// infinite mode the tabs show three times in a row, the current tab is kept in the middle copy
// and the content wraps around at both ends. The strip calls the pager back only through
// `pageItemPressedBlock` when the member taps a tab.
#pragma once

#include "Controllers/Home/TabCollectionCell.h"
#include "Controllers/Home/TabPageOption.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class TabView : public ui::View {
    Q_OBJECT
public:
    struct PageItem {
        QString title;
        std::optional<QString> badgeText;
    };
    using Direction = ui::PageViewController::NavigationDirection;
    using PressedBlock = std::function<void(int index, Direction direction)>;

    TabView(bool isInfinity, const TabPageOption& option);
    ~TabView() override;

    void setPageItemPressedBlock(PressedBlock block) { pageItemPressedBlock_ = std::move(block); }
    const std::vector<PageItem>& pageTabItems() const { return pageTabItems_; }
    /// Sets the tabs (and the count and `beforeIndex` to their number); reload afterwards.
    void setPageTabItems(std::vector<PageItem> items);
    void reloadTabs();
    void setLayouted(bool layouted) { layouted_ = layouted; }
    bool isInfinity() const { return isInfinity_; }
    const TabPageOption& option() const { return option_; }
    int currentIndex() const { return currentIndex_; }
    int beforeIndex() const { return beforeIndex_; }
    int pageTabItemsCount() const { return pageTabItemsCount_; }

    ui::CollectionView* collectionView() const { return collectionView_; }
    ui::View* currentBarView() const { return currentBarView_; }
    ui::View* bottomBarView() const { return bottomBarView_; }

    /// Makes page `index` current: deselects the visible cells and moves the bar under it,
    /// animated in finite mode, scrolling the strip when asked.
    void updateCurrentIndex(int index, bool shouldScroll);
    /// Scrolls the current tab to the centre and records the offset (a page swipe begins).
    void scrollCurrentTabToCenter();
    void setTabTouchesEnabled(bool enabled);
    /// Follows a page swipe towards page `index`, the pages `contentOffsetX` from rest.
    void followPageSwipe(int index, double contentOffsetX);
    void deselectVisibleCells();
    void moveCurrentBarView(const ui::IndexPath& indexPath, bool animated, bool shouldScroll);
    /// The measured size of the tab at `indexPath` (cached for the strip's life).
    QSizeF sizeForItem(const ui::IndexPath& indexPath);
    void layoutSubviews() override;

private:
    class Collection;
    friend class Collection;

    int tabIndex(int item) const;
    void configure(TabCollectionCell& cell, const ui::IndexPath& indexPath);
    void tabTapped(int item);
    TabCollectionCell* displayedCell(int item) const;
    void placeCurrentBar();
    void didScroll();
    void didEndScrollingAnimation();
    void willDisplay(TabCollectionCell& cell, const ui::IndexPath& indexPath) const;

    PressedBlock pageItemPressedBlock_;
    std::vector<PageItem> pageTabItems_;
    bool layouted_ = false;
    double laidOutWidth_ = 0; // the strip's width when the current tab was last placed
    bool isInfinity_;
    TabPageOption option_;
    int beforeIndex_ = 0;
    int currentIndex_ = 0;
    int pageTabItemsCount_ = 0;
    bool shouldScrollToItem_ = false;
    double pageTabItemsWidth_ = 0;
    double collectionViewContentOffsetX_ = 0;
    double currentBarViewWidth_ = 0;
    std::unique_ptr<TabCollectionCell> cellForSize_;
    std::map<ui::IndexPath, QSizeF> cachedCellSizes_;
    /// Finite mode: the bar's left edge and width in the content.
    double currentBarViewLeft_ = 0;
    double currentBarViewWidthValue_ = 0;
    std::shared_ptr<Collection> collection_;
    QPointer<ui::View> contentView_;
    QPointer<ui::CollectionView> collectionView_;
    QPointer<ui::View> currentBarView_;
    QPointer<ui::View> bottomBarView_;
};

} // namespace ferrolin
