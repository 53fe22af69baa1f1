// A container that shows one page (a child controller) at a time and moves between pages
// sideways: by a swipe, which asks the data source for the page before or after the current
// one, or in code with `setViewControllers`.
//
// The pages sit in an inner scroll view (the first subview of the view) three page widths
// wide with paging on: the current page rests in the middle, so the resting horizontal
// offset equals the page width, and the page a swipe moves to lies in the left or right
// third. Where the data source has no page the content ends at the current page.
//
// A swipe tells the delegate `willTransitionTo` when it starts moving towards a page and
// `didFinishAnimating` when the content has come to rest, with whether the swipe completed;
// by then `viewControllers` holds the page now shown and the offset is back in the middle.
// Changes made in code tell the delegate nothing; their completion runs later on the main
// loop, after the page has arrived. Whoever else becomes the inner scroll view's delegate
// hears every offset change; paging does not depend on that delegate.
#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class PageViewController;

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    virtual std::shared_ptr<ViewController> viewControllerBefore(PageViewController* pager,
                                                                 ViewController* page) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAfter(PageViewController* pager,
                                                                ViewController* page) = 0;
};

class PageViewControllerDelegate {
public:
    using Pages = std::vector<std::shared_ptr<ViewController>>;
    virtual ~PageViewControllerDelegate() = default;
    virtual void willTransitionTo(PageViewController* pager, const Pages& pendingViewControllers) {
        (void)pager;
        (void)pendingViewControllers;
    }
    virtual void didFinishAnimating(PageViewController* pager, bool finished,
                                    const Pages& previousViewControllers,
                                    bool transitionCompleted) {
        (void)pager;
        (void)finished;
        (void)previousViewControllers;
        (void)transitionCompleted;
    }
};

class PageViewController : public ViewController {
    Q_OBJECT
public:
    enum class NavigationDirection { Forward, Reverse };
    using Pages = PageViewControllerDelegate::Pages;

    /// A pager of the scroll style that moves horizontally.
    PageViewController();
    ~PageViewController() override;

    /// Both held weakly, as on the platform.
    std::shared_ptr<PageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<PageViewControllerDataSource>& dataSource);
    std::shared_ptr<PageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<PageViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    /// The page shown (none before the first is set).
    Pages viewControllers() const;
    /// Shows the first of `pages` (the scroll style shows one page), sliding it in from the
    /// side `direction` names when animated. A swipe in progress is abandoned.
    void setViewControllers(const Pages& pages, NavigationDirection direction, bool animated,
                            const std::function<void(bool finished)>& completion = {});

    /// The inner scroll view (exists once the view is loaded).
    ScrollView* scrollView() const { return scrollView_; }

    void loadView() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    enum class Slot { Before = 0, Current = 1, After = 2 };

    double pageWidth() const;
    QRectF slotFrame(Slot slot) const;
    void arrange();
    void placePages();
    void installPage(const std::shared_ptr<ViewController>& page, Slot slot);
    void releasePage(const std::shared_ptr<ViewController>& page);
    void offsetChanged();
    void beginSwipe(Slot side);
    void abandonSwipe();
    void checkRest();
    void finishSwipe(bool completed);
    void finishCodeChange(bool finished);

    std::weak_ptr<PageViewControllerDataSource> dataSource_;
    std::weak_ptr<PageViewControllerDelegate> delegate_;
    std::shared_ptr<ViewController> current_;
    std::shared_ptr<ViewController> before_;
    std::shared_ptr<ViewController> after_;
    QPointer<ScrollView> scrollView_;
    QTimer restTimer_;
    int restlessChecks_ = 0;
    bool arranging_ = false;

    // A swipe under way: the page it moves towards and the side it lies on.
    std::shared_ptr<ViewController> pending_;
    Slot pendingSide_ = Slot::Current;

    // A change made in code under way.
    struct CodeChange {
        std::shared_ptr<ViewController> page;
        Slot side = Slot::After;
        bool appearing = false;
        std::function<void(bool)> completion;
    };
    std::optional<CodeChange> codeChange_;
};

} // namespace ui
