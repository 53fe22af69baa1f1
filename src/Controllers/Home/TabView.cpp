/*
 * Draws the row of tabs and the bar under the current one, and turns taps into a page index and a
 * direction. The owner sets the items, reloads, and then selects a page with updateCurrentIndex.
 * currentIndex_ counts items of the collection view, not pages: in infinite mode the pages are
 * listed three times, the current tab is kept in the middle copy, and tabIndex maps an item back
 * to its page. moveCurrentBarView places the bar after a tap or selection, followPageSwipe during
 * a swipe; both leave its position in shared members that placeCurrentBar turns into a frame.
 */
#include "Controllers/Home/TabView.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ferrolin {

// The strip's side of its collection view: data source and flow-layout delegate.
class TabView::Collection : public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegateFlowLayout {
public:
    explicit Collection(TabView* strip) : strip_(strip) {}

    int numberOfItems(ui::CollectionView*, int) override {
        // Three copies in a row: 4 pages give 12 items, with 4 to 7 as the middle copy and spare
        // tabs on either side to scroll into.
        return strip_->isInfinity_ ? strip_->pageTabItemsCount_ * 3 : strip_->pageTabItemsCount_;
    }
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override {
        auto* cell = qobject_cast<TabCollectionCell*>(collectionView->dequeueReusableCell(
            QString::fromLatin1(TabCollectionCell::cellReuseIdentifier), indexPath));
        strip_->configure(*cell, indexPath);
        return cell;
    }
    void willDisplayCell(ui::CollectionView*, ui::CollectionViewCell* cell,
                         const ui::IndexPath& indexPath) override {
        if (auto* tab = qobject_cast<TabCollectionCell*>(cell))
            strip_->willDisplay(*tab, indexPath);
    }
    std::optional<QSizeF> sizeForItem(ui::CollectionView*, ui::CollectionViewLayout*,
                                      const ui::IndexPath& indexPath) override {
        return strip_->sizeForItem(indexPath);
    }
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView*,
                                                       ui::CollectionViewLayout*, int) override {
        // Tabs must touch: followPageSwipe works out the bar's path from cell widths alone and
        // leaves no room for a gap.
        return 0.0;
    }
    std::optional<double> minimumInteritemSpacingForSection(ui::CollectionView*,
                                                            ui::CollectionViewLayout*,
                                                            int) override {
        return 0.0;
    }
    void scrollViewDidScroll(ui::ScrollView*) override { strip_->didScroll(); }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView*) override {
        strip_->didEndScrollingAnimation();
    }

private:
    TabView* strip_;
};

TabView::TabView(bool isInfinity, const TabPageOption& option)
    : isInfinity_(isInfinity), option_(option), cellForSize_(new TabCollectionCell()),
      collection_(std::make_shared<Collection>(this)) {
    auto* content = new ui::View();
    content->setBackgroundColor(option_.tabBackgroundColor.withAlpha(option_.tabBackgroundAlpha()));
    addSubview(content);
    contentView_ = content;

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    auto* collection = new ui::CollectionView(QRectF(), layout);
    collection->setBackgroundColor(ui::Color::clear());
    collection->setShowsHorizontalScrollIndicator(false);
    collection->setScrollsToTop(false);
    collection->registerClass<TabCollectionCell>(
        QString::fromLatin1(TabCollectionCell::cellReuseIdentifier));
    collection->setDataSource(collection_);
    collection->setDelegate(collection_);
    content->addSubview(collection);
    collectionView_ = collection;

    auto* bottomBar = new ui::View();
    bottomBar->setBackgroundColor(ui::Color::white(0.8));
    content->addSubview(bottomBar);
    bottomBarView_ = bottomBar;

    auto* bar = new ui::View();
    bar->setBackgroundColor(option_.currentColor);
    // Finite mode: the bar moves with the tabs inside the scrolling content; infinite mode: it
    // stays centred under the row while the tabs scroll underneath.
    if (isInfinity_)
        content->addSubview(bar);
    else
        collection->addSubview(bar);
    currentBarView_ = bar;

    ui::LayoutConstraint::activate({
        content->topAnchor().constraintEqualTo(topAnchor()),
        content->leadingAnchor().constraintEqualTo(leadingAnchor()),
        content->bottomAnchor().constraintEqualTo(bottomAnchor()),
        content->trailingAnchor().constraintEqualTo(trailingAnchor()),
        collection->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        collection->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
        collection->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        collection->heightAnchor().constraintEqualToConstant(option_.tabHeight),
        bottomBar->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        bottomBar->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
        bottomBar->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        // One physical pixel on every screen scale.
        bottomBar->heightAnchor().constraintEqualToConstant(1.0 / ui::Screen::current().scale),
    });
    placeCurrentBar();
}

// The collection object holds a plain pointer to the strip, so it is taken off the collection view
// before the strip goes away; otherwise a late scroll or data callback would reach a destroyed
// strip.
TabView::~TabView() {
    if (collectionView_) {
        collectionView_->setDataSource(nullptr);
        collectionView_->setDelegate(nullptr);
    }
}

void TabView::setPageTabItems(std::vector<PageItem> items) {
    pageTabItems_ = std::move(items);
    pageTabItemsCount_ = static_cast<int>(pageTabItems_.size());
    beforeIndex_ = pageTabItemsCount_;
}

void TabView::reloadTabs() {
    collectionView_->reloadData();
}

int TabView::tabIndex(int item) const {
    // With 4 pages, items 1, 5 and 9 all map to page 1. The test for a positive count avoids a
    // remainder by zero.
    return isInfinity_ && pageTabItemsCount_ > 0 ? item % pageTabItemsCount_ : item;
}

// Serves both the cells on screen and the spare cell that sizeForItem measures with. Options go in
// before the current flag, which draws with them.
void TabView::configure(TabCollectionCell& cell, const ui::IndexPath& indexPath) {
    const int tab = tabIndex(indexPath.item);
    const PageItem& page = pageTabItems_.at(size_t(tab));
    cell.setItem(page.title);
    cell.setBadge(page.badgeText);
    cell.setOption(option_);
    cell.setCurrent(pageTabItemsCount_ > 0 && tab == currentIndex_ % pageTabItemsCount_);
    // The item is captured instead of the page, because tabTapped has to know which copy was
    // tapped.
    const int item = indexPath.item;
    cell.setTabItemButtonPressedBlock(boundTo(this, [this, item] { tabTapped(item); }));
}

void TabView::willDisplay(TabCollectionCell& cell, const ui::IndexPath& indexPath) const {
    // A cell may have been configured before the current tab changed, so its mark is set again as
    // it comes into view, once the pager has reported that it appeared.
    if (!layouted_ || pageTabItemsCount_ == 0)
        return;
    cell.setCurrent(tabIndex(indexPath.item) == currentIndex_ % pageTabItemsCount_);
}

QSizeF TabView::sizeForItem(const ui::IndexPath& indexPath) {
    const auto cached = cachedCellSizes_.find(indexPath);
    if (cached != cachedCellSizes_.end())
        return cached->second;
    configure(*cellForSize_, indexPath);
    const QSizeF size =
        cellForSize_->sizeThatFits(QSizeF(collectionView_->bounds().width(), option_.tabHeight));
    cachedCellSizes_[indexPath] = size;
    return size;
}

void TabView::tabTapped(int item) {
    const int count = pageTabItemsCount_;
    // Read before the block runs, because the pager answers the block through updateCurrentIndex,
    // which changes currentIndex_. With 4 pages and item 5 current, item 3 lies in the first copy
    // and pages backwards to page 3.
    const bool reverse = item < currentIndex_ || (isInfinity_ && item < count);
    if (pageItemPressedBlock_)
        pageItemPressedBlock_(tabIndex(item), reverse ? Direction::Reverse : Direction::Forward);
    TabCollectionCell* cell = displayedCell(item);
    // Touches stay off while the strip moves; the end of the bar's animation or of the scroll
    // turns them on again.
    if (cell && !cell->isCurrent())
        collectionView_->setUserInteractionEnabled(false);
    deselectVisibleCells();
    // A tap in an outer copy selects the same tab in the middle one: with 4 pages, item 2 becomes
    // 6 and item 9 becomes 5. The strip still scrolls to the tapped item first, and
    // didEndScrollingAnimation then jumps to the middle copy without animation.
    if ((isInfinity_ && item < count) || item >= count * 2) {
        currentIndex_ = item < count ? item + count : item - count;
        shouldScrollToItem_ = true;
    } else {
        currentIndex_ = item;
    }
    moveCurrentBarView(ui::IndexPath::forItem(item, 0), true, true);
}

void TabView::updateCurrentIndex(int index, bool shouldScroll) {
    deselectVisibleCells();
    currentIndex_ = isInfinity_ ? index + pageTabItemsCount_ : index;
    moveCurrentBarView(ui::IndexPath::forItem(currentIndex_, 0), !isInfinity_, shouldScroll);
}

void TabView::deselectVisibleCells() {
    for (ui::CollectionViewCell* cell : collectionView_->visibleCells()) {
        if (auto* tab = qobject_cast<TabCollectionCell*>(cell))
            tab->setCurrent(false);
    }
}

TabCollectionCell* TabView::displayedCell(int item) const {
    return qobject_cast<TabCollectionCell*>(
        collectionView_->cellForItem(ui::IndexPath::forItem(item, 0)));
}

void TabView::placeCurrentBar() {
    const double height = option_.currentBarHeight;
    if (isInfinity_) {
        // Centred by its width: a bar 100 wide in a content view of 390 starts at 145. The finite
        // case below uses the scrolled content's coordinates instead.
        const double width = contentView_->bounds().width();
        currentBarView_->setFrame(QRectF((width - currentBarViewWidthValue_) / 2,
                                         contentView_->bounds().height() - height,
                                         currentBarViewWidthValue_, height));
    } else {
        currentBarView_->setFrame(QRectF(currentBarViewLeft_, option_.tabHeight - height,
                                         currentBarViewWidthValue_, height));
    }
}

void TabView::moveCurrentBarView(const ui::IndexPath& indexPath, bool animated, bool shouldScroll) {
    if (shouldScroll) {
        collectionView_->scrollToItem(indexPath, ui::CollectionView::CenteredHorizontally,
                                      animated);
        // Laying out now brings in the cells at the new position; without it displayedCell could
        // find none for a tab that was off screen.
        layoutIfNeeded();
        // Zero marks both values as not yet taken, so the next swipe measures them afresh.
        collectionViewContentOffsetX_ = 0;
        currentBarViewWidth_ = 0;
    }
    if (TabCollectionCell* cell = displayedCell(indexPath.item)) {
        currentBarView_->setHidden(false);
        if (animated && shouldScroll)
            cell->setCurrent(true);
        // setCurrent shows the cell's own bar, so hiding it has to come afterwards; the shared bar
        // is the one that moves.
        cell->hideCurrentBar();
        currentBarViewWidthValue_ = cell->frame().width();
        if (!isInfinity_)
            currentBarViewLeft_ = cell->frame().x();
        const QPointer<TabCollectionCell> movedCell = cell;
        ui::animate(0.2, boundTo(this, [this] { placeCurrentBar(); }),
                    boundTo(this, [this, movedCell, animated, shouldScroll](bool) {
                        // The strip may have moved on, or reloaded and given the cell another
                        // tab, while the bar was moving: only the current tab's cell is marked.
                        if (shouldScroll && !animated && movedCell &&
                            movedCell == displayedCell(currentIndex_))
                            movedCell->setCurrent(true);
                        collectionView_->setUserInteractionEnabled(true);
                    }));
    }
    beforeIndex_ = currentIndex_;
}

void TabView::layoutSubviews() {
    ui::View::layoutSubviews();
    // The current tab is placed when the pages are set, which may come before the strip has
    // its width; placed against no width, it would stay scrolled off to the side.
    const double width = bounds().width();
    if (width <= 0 || width == laidOutWidth_ || pageTabItemsCount_ == 0)
        return;
    // Stored before the move, which lays the strip out again and could otherwise come back here
    // for the same width.
    laidOutWidth_ = width;
    moveCurrentBarView(ui::IndexPath::forItem(currentIndex_, 0), false, true);
}

void TabView::scrollCurrentTabToCenter() {
    collectionView_->scrollToItem(ui::IndexPath::forItem(currentIndex_, 0),
                                  ui::CollectionView::CenteredHorizontally, false);
    // The row's offset before the swipe, from which followPageSwipe counts in infinite mode.
    collectionViewContentOffsetX_ = collectionView_->contentOffset().x();
}

void TabView::setTabTouchesEnabled(bool enabled) {
    collectionView_->setUserInteractionEnabled(enabled);
}

void TabView::followPageSwipe(int index, double contentOffsetX) {
    const int count = pageTabItemsCount_;
    int nextItem = index;
    // Picks the copy of the target that lies next to the current tab. With 4 pages, going from
    // page 3 to page 0 means item 7 to 8, and from page 0 to page 3 item 4 to 3; within the middle
    // copy alone the target would be at the far end of the row.
    if (isInfinity_) {
        nextItem = index + count;
        if (index == 0 && beforeIndex_ - count == count - 1)
            nextItem = count * 2;
        else if (index == count - 1 && beforeIndex_ == count)
            nextItem = index;
    }
    if (collectionViewContentOffsetX_ == 0)
        collectionViewContentOffsetX_ = collectionView_->contentOffset().x();
    TabCollectionCell* current = displayedCell(currentIndex_);
    TabCollectionCell* next = displayedCell(nextItem);
    if (!current || !next)
        return;
    next->hideCurrentBar();
    current->hideCurrentBar();
    currentBarView_->setHidden(false);
    if (currentBarViewWidth_ == 0)
        currentBarViewWidth_ = current->frame().width();
    const double width = frame().width();
    // A signed share of a page: 195 of 390 is 0.5 forwards, -195 is -0.5 backwards. Beyond 0.6 the
    // two titles swap looks, while the cells' current flags stay as they were.
    const double rate = width > 0 ? contentOffsetX / width : 0;
    if (std::abs(rate) > 0.6) {
        next->applyCurrentLook();
        current->applyDefaultLook();
    } else {
        next->applyDefaultLook();
        current->applyCurrentLook();
    }
    if (isInfinity_) {
        const QPointF offset = collectionView_->contentOffset();
        // The bar stays centred, so the row moves by the distance between the two tab centres:
        // widths of 100 and 80 at rate 0.5 give (50 + 40) * 0.5 = 45.
        collectionView_->setContentOffset(
            QPointF(collectionViewContentOffsetX_ +
                        (current->frame().width() / 2 + next->frame().width() / 2) * rate,
                    offset.y()));
    } else {
        // Forwards the bar crosses the current tab, backwards the one before it. From x 200, with
        // a current width of 100 and a neighbour of 80, rate 0.5 gives 250 and rate -0.5 gives
        // 160; the width below is 90 in both cases.
        currentBarViewLeft_ = current->frame().x() +
                              rate * (rate > 0 ? current->frame().width() : next->frame().width());
    }
    currentBarViewWidthValue_ =
        currentBarViewWidth_ + std::abs(rate) * (next->frame().width() - current->frame().width());
    placeCurrentBar();
}

void TabView::didScroll() {
    if (collectionView_->isDragging()) {
        // While the row is dragged by hand, the current cell's own bar stands in for the shared
        // one and travels with the cell.
        currentBarView_->setHidden(true);
        if (TabCollectionCell* cell = displayedCell(currentIndex_))
            cell->showCurrentBar();
    }
    if (!isInfinity_)
        return;
    // The width of one copy. At either end the row jumps to the start of the middle copy, which
    // shows the same tabs: with copies 400 wide, offset 0 becomes 400. The new offset lies inside
    // the limits, so the jump does not set off another.
    if (pageTabItemsWidth_ == 0)
        pageTabItemsWidth_ = std::floor(collectionView_->contentSize().width() / 3);
    const QPointF offset = collectionView_->contentOffset();
    if (pageTabItemsWidth_ > 0 && (offset.x() <= 0 || offset.x() > pageTabItemsWidth_ * 2))
        collectionView_->setContentOffset(QPointF(pageTabItemsWidth_, offset.y()));
}

void TabView::didEndScrollingAnimation() {
    collectionView_->setUserInteractionEnabled(true);
    if (isInfinity_ && shouldScrollToItem_) {
        collectionView_->scrollToItem(ui::IndexPath::forItem(currentIndex_, 0),
                                      ui::CollectionView::CenteredHorizontally, false);
        shouldScrollToItem_ = false;
    }
}

} // namespace ferrolin
