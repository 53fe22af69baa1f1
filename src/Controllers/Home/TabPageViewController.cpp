/*
 * Keeps a swipeable row of pages and the tab strip above it in step. A tapped tab goes through
 * showPage, while a swipe arrives through the page and scroll callbacks; both routes end in
 * updateCurrentIndex on the strip and a call to the delegate. beforeIndex_ holds the page being
 * left until a swipe settles, and shouldScrollCurrentBar_ keeps the scroll callback from moving
 * the bar during a slide started by showPage. The strip holds copies of the titles and badges, so
 * changes to tabItems_ need reloadTabItems.
 */
#include "Controllers/Home/TabPageViewController.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

TabPageViewController::TabPageViewController() = default;

TabPageViewController::~TabPageViewController() {
    // Once the strip has a superview, the view tree deletes it; a strip taken out of the tree is
    // left to this class.
    if (tabView_ && !tabView_->superview())
        delete tabView_.data();
}

std::optional<int> TabPageViewController::currentIndex() const {
    const Pages shown = viewControllers();
    if (shown.empty())
        return std::nullopt;
    for (size_t index = 0; index < tabItems_.size(); ++index) {
        if (tabItems_[index].viewController == shown.front())
            return static_cast<int>(index);
    }
    return std::nullopt;
}

void TabPageViewController::viewDidLoad() {
    ui::PageViewController::viewDidLoad();
    const std::shared_ptr<ui::ViewController> self = shared_from_this();
    if (!tabItems_.empty()) {
        setDataSource(std::shared_ptr<ui::PageViewControllerDataSource>(self, this));
        setDelegate(std::shared_ptr<ui::PageViewControllerDelegate>(self, this));
        // Starts from beforeIndex_ rather than 0, so that a page picked by showPage before the
        // view loaded is the one shown.
        setViewControllers({tabItems_.at(size_t(beforeIndex_)).viewController}, Direction::Forward,
                           false);
    }
    if (ui::ScrollView* pages = scrollView()) {
        pages->setScrollsToTop(false);
        pages->setDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, this));
        pages->setBackgroundColor(option_.pageBackgoundColor);
    }
    setupNavigationBar();
}

void TabPageViewController::setupNavigationBar() {
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    navigation->navigationBar()->setShadowImage(ui::Image());
    navigation->navigationBar()->setBackgroundImage(option_.tabBackgroundImage());
    navigation->navigationBar()->setTranslucent(option_.isTranslucent);
}

void TabPageViewController::viewWillAppear(bool animated) {
    ui::PageViewController::viewWillAppear(animated);
    TabView* strip = tabView();
    // A strip removed from the view since the last appearance is replaced. makeTabView then renews
    // the bottom anchor too, so views pinned to the old strip have to be pinned again.
    if (!strip->superview()) {
        delete strip;
        tabView_ = makeTabView();
    }
    if (isInfinity_) {
        if (const std::optional<int> index = currentIndex())
            tabView_->updateCurrentIndex(*index, true);
    }
}

void TabPageViewController::viewDidAppear(bool animated) {
    ui::PageViewController::viewDidAppear(animated);
    // viewWillDisappear resets the bar's images, so the look set in viewDidLoad has to be applied
    // again on each return.
    setupNavigationBar();
    tabView()->setLayouted(true);
}

void TabPageViewController::viewWillDisappear(bool animated) {
    ui::PageViewController::viewWillDisappear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        navigation->navigationBar()->setShadowImage(std::nullopt);
        navigation->navigationBar()->setBackgroundImage(ui::Image());
    }
}

TabView* TabPageViewController::tabView() {
    if (!tabView_)
        tabView_ = makeTabView();
    return tabView_;
}

std::vector<TabView::PageItem> TabPageViewController::pageItems() const {
    std::vector<TabView::PageItem> items;
    for (const TabItem& item : tabItems_)
        items.push_back({item.title, item.badgeText});
    return items;
}

TabView* TabPageViewController::makeTabView() {
    auto* strip = new TabView(isInfinity_, option_);
    view()->addSubview(strip);
    // With a tab height of 32 the strip is 76 tall: it starts 44 above the bottom of the top
    // layout guide and ends 32 below it, with the row of tabs in the lower part.
    ui::LayoutConstraint::activate({
        strip->heightAnchor().constraintEqualToConstant(option_.tabHeight + 44.0),
        strip->topAnchor().constraintEqualTo(topLayoutGuide()->bottomAnchor(), -44.0),
        strip->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        strip->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
    });
    // The order matters: the cells need the items, and the bar can only be placed on a cell that
    // has been laid out. tabView_ is still unset here, so calling tabView() from this method would
    // build a second strip.
    strip->setPageTabItems(pageItems());
    strip->reloadTabs();
    view()->layoutIfNeeded();
    strip->updateCurrentIndex(beforeIndex_, true);
    strip->setPageItemPressedBlock(boundTo(
        this, [this](int index, Direction direction) { showPage(index, direction, true); }));
    tabViewBottomConstraint_ = strip->bottomAnchor();
    return strip;
}

void TabPageViewController::showPage(int index, Direction direction, bool animated) {
    beforeIndex_ = index;
    // The strip is sent straight to the target below, so the page scroll must not drag the bar
    // along as well. The completion turns following back on.
    shouldScrollCurrentBar_ = false;
    setViewControllers({tabItems_.at(size_t(index)).viewController}, direction, animated,
                       boundTo(this, [this, index](bool) {
                           shouldScrollCurrentBar_ = true;
                           beforeIndex_ = index;
                           if (tabPageVCDelegate_)
                               tabPageVCDelegate_->tabPageViewController(this, index);
                       }));
    if (isViewLoaded())
        tabView()->updateCurrentIndex(index, true);
}

void TabPageViewController::reloadTabItems() {
    tabView()->setPageTabItems(pageItems());
    tabView()->reloadTabs();
}

void TabPageViewController::updateNavigationBarHidden(bool hidden) {
    ui::NavigationController* navigation = navigationController();
    if (navigation && option_.hidesNavigationBar())
        navigation->setNavigationBarHidden(hidden, true);
}

// Wraps in infinite mode: with 3 pages, the one after page 2 is page 0 and the one before page 0
// is page 2; a lone page is its own neighbour. Null means there is no page on that side, or that
// `page` is not one of the items.
std::shared_ptr<ui::ViewController> TabPageViewController::adjacentPage(ui::ViewController* page,
                                                                        bool isAfter) const {
    const int count = static_cast<int>(tabItems_.size());
    int position = -1;
    for (int index = 0; index < count; ++index) {
        if (tabItems_[size_t(index)].viewController.get() == page)
            position = index;
    }
    if (position < 0)
        return nullptr;
    int next = isAfter ? position + 1 : position - 1;
    if (isInfinity_) {
        if (next < 0)
            next = count - 1;
        else if (next == count)
            next = 0;
    }
    if (next < 0 || next >= count)
        return nullptr;
    return tabItems_[size_t(next)].viewController;
}

std::shared_ptr<ui::ViewController>
TabPageViewController::viewControllerBefore(ui::PageViewController*, ui::ViewController* page) {
    return adjacentPage(page, false);
}

std::shared_ptr<ui::ViewController>
TabPageViewController::viewControllerAfter(ui::PageViewController*, ui::ViewController* page) {
    return adjacentPage(page, true);
}

void TabPageViewController::willTransitionTo(ui::PageViewController*, const Pages&) {
    shouldScrollCurrentBar_ = true;
    tabView()->scrollCurrentTabToCenter();
    tabView()->setTabTouchesEnabled(false);
}

void TabPageViewController::didFinishAnimating(ui::PageViewController*, bool, const Pages&, bool) {
    // The page is read back rather than taken from the arguments, so a swipe that was let go and
    // slid back reports the old page again, and the delegate hears of it too.
    const std::optional<int> index = currentIndex();
    if (index && *index < static_cast<int>(tabItems_.size())) {
        tabView()->updateCurrentIndex(*index, false);
        beforeIndex_ = *index;
        if (tabPageVCDelegate_)
            tabPageVCDelegate_->tabPageViewController(this, *index);
    }
    tabView()->setTabTouchesEnabled(true);
}

void TabPageViewController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    const double x = scrollView->contentOffset().x();
    const double width = view()->bounds().width();
    if (x == width || !shouldScrollCurrentBar_ || tabItems_.empty())
        return;
    const int count = static_cast<int>(tabItems_.size());
    // At rest the page scroll view sits one width in, so the side of that point gives the
    // direction: at width 390, an offset of 585 is half way to the next page and 195 half way to
    // the previous one.
    int target = x > width ? beforeIndex_ + 1 : beforeIndex_ - 1;
    if (target == count)
        target = 0;
    else if (target < 0)
        target = count - 1;
    tabView()->followPageSwipe(target, x - view()->frame().width());
}

void TabPageViewController::scrollViewDidEndDecelerating(ui::ScrollView*) {
    tabView()->updateCurrentIndex(beforeIndex_, true);
}

} // namespace ferrolin
