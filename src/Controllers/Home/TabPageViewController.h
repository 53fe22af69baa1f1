// The tab pager: shows one page (a child controller) at a time, pages sideways by swipe, and
// lays a scrolling tab strip across its top. Tapping a tab pages to it; while the member
// swipes, the strip's bar follows the finger; when a page has become current its delegate is
// told the index. It can wrap around from the last page to the first (infinite mode).
#pragma once

#include "Controllers/Home/TabPageOption.h"
#include "Controllers/Home/TabView.h"
#include "platform/ui/LayoutAnchor.h"
#include "platform/ui/PageViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class TabPageViewController;

class TabPageViewControllerDelegate {
public:
    virtual ~TabPageViewControllerDelegate() = default;
    virtual void tabPageViewController(TabPageViewController* pager, int didShowPageAt) = 0;
};

class TabPageViewController : public ui::PageViewController,
                              public ui::PageViewControllerDataSource,
                              public ui::PageViewControllerDelegate,
                              public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    struct TabItem {
        std::shared_ptr<ui::ViewController> viewController;
        QString title;
        std::optional<QString> badgeText;
    };
    using Direction = ui::PageViewController::NavigationDirection;
    using Pages = ui::PageViewController::Pages;

    TabPageViewController();
    ~TabPageViewController() override;

    bool isInfinity() const { return isInfinity_; }
    void setInfinity(bool infinity) { isInfinity_ = infinity; }
    const TabPageOption& option() const { return option_; }
    TabPageOption& option() { return option_; }
    void setOption(const TabPageOption& option) { option_ = option; }
    const std::vector<TabItem>& tabItems() const { return tabItems_; }
    std::vector<TabItem>& tabItems() { return tabItems_; }
    void setTabItems(std::vector<TabItem> items) { tabItems_ = std::move(items); }
    /// Held weakly.
    void setTabPageVCDelegate(TabPageViewControllerDelegate* delegate) {
        tabPageVCDelegate_ = delegate;
    }
    /// The strip's bottom edge, once the strip is built: views below the strip pin to it.
    std::optional<ui::LayoutYAxisAnchor> tabViewBottomConstraint() const {
        return tabViewBottomConstraint_;
    }
    /// The page shown, by its position in `tabItems`; none when it shows none of them.
    std::optional<int> currentIndex() const;
    int beforeIndex() const { return beforeIndex_; }
    /// The strip, built on first use.
    TabView* tabView();

    /// Shows page `index` (within `tabItems`); the delegate hears of it when it has arrived.
    void showPage(int index, Direction direction, bool animated);
    /// Hands the titles and badges of `tabItems` to the strip again.
    void reloadTabItems();
    /// Hides or shows the navigation bar, when the options let a page scroll do so.
    void updateNavigationBarHidden(bool hidden);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Pages
    std::shared_ptr<ui::ViewController> viewControllerBefore(ui::PageViewController*,
                                                             ui::ViewController* page) override;
    std::shared_ptr<ui::ViewController> viewControllerAfter(ui::PageViewController*,
                                                            ui::ViewController* page) override;
    void willTransitionTo(ui::PageViewController*, const Pages& pending) override;
    void didFinishAnimating(ui::PageViewController*, bool finished, const Pages& previous,
                            bool completed) override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

private:
    std::shared_ptr<ui::ViewController> adjacentPage(ui::ViewController* page, bool isAfter) const;
    TabView* makeTabView();
    void setupNavigationBar();
    std::vector<TabView::PageItem> pageItems() const;

    bool isInfinity_ = false;
    TabPageOption option_;
    std::vector<TabItem> tabItems_;
    TabPageViewControllerDelegate* tabPageVCDelegate_ = nullptr;
    std::optional<ui::LayoutYAxisAnchor> tabViewBottomConstraint_;
    int beforeIndex_ = 0;
    bool shouldScrollCurrentBar_ = true;
    QPointer<TabView> tabView_;
};

} // namespace ferrolin
