#include "platform/ui/PageViewController.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UILog.h"

#include <cmath>

namespace ui {

namespace {
// How often a pager in motion looks whether the content has come to rest, in milliseconds,
// and how many looks at content that neither moves nor rests on a page it allows before
// settling on the nearest page.
constexpr int restCheckMs = 30;
constexpr int restlessChecksAllowed = 20;

// The inner scroll view: tells its pager of every offset and size change, whoever its
// delegate is.
class PageScrollView : public ScrollView {
public:
    PageScrollView(std::function<void()> moved, std::function<void()> resized)
        : m_moved(std::move(moved)), m_resized(std::move(resized)) {}

protected:
    void contentOffsetDidChange() override { m_moved(); }
    void frameSizeChanged(const QSizeF& before) override {
        ScrollView::frameSizeChanged(before);
        m_resized();
    }

private:
    std::function<void()> m_moved;
    std::function<void()> m_resized;
};
} // namespace

PageViewController::PageViewController() {
    m_restTimer.setSingleShot(true);
    connect(&m_restTimer, &QTimer::timeout, this, [this] { checkRest(); });
}

PageViewController::~PageViewController() = default;

void PageViewController::loadView() {
    auto* root = new View();
    auto* scrollView = new PageScrollView([this] { offsetChanged(); }, [this] { placePages(); });
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(scrollView);
    LayoutConstraint::activate(
        {scrollView->topAnchor().constraintEqualTo(root->topAnchor()),
         scrollView->leftAnchor().constraintEqualTo(root->leftAnchor()),
         scrollView->rightAnchor().constraintEqualTo(root->rightAnchor()),
         scrollView->bottomAnchor().constraintEqualTo(root->bottomAnchor())});
    m_scrollView = scrollView;
    setView(root);
    arrange();
}

void PageViewController::setDataSource(
    const std::shared_ptr<PageViewControllerDataSource>& dataSource) {
    m_dataSource = dataSource;
    if (!m_pending && !m_codeChange)
        arrange();
}

PageViewController::Pages PageViewController::viewControllers() const {
    return m_current ? Pages{m_current} : Pages{};
}

std::vector<ViewController*> PageViewController::appearanceChildren() const {
    if (m_current && m_current->isViewLoaded() && m_current->view()->superview() == m_scrollView)
        return {m_current.get()};
    return {};
}

double PageViewController::pageWidth() const {
    return m_scrollView ? m_scrollView->size().width() : 0;
}

QRectF PageViewController::slotFrame(Slot slot) const {
    const double width = pageWidth();
    return QRectF(int(slot) * width, 0, width, m_scrollView ? m_scrollView->size().height() : 0);
}

// Pages and their places.

void PageViewController::installPage(const std::shared_ptr<ViewController>& page, Slot slot) {
    View* pageView = page->view();
    pageView->setFrame(slotFrame(slot));
    if (pageView->superview() != m_scrollView)
        m_scrollView->addSubview(pageView);
    if (page->parentViewController() != this) {
        addChildViewController(page);
        page->didMoveToParentViewController(this);
    }
}

void PageViewController::releasePage(const std::shared_ptr<ViewController>& page) {
    if (!page || page == m_current)
        return;
    if (page->isViewLoaded() && page->view()->superview() == m_scrollView)
        page->view()->removeFromSuperview();
    if (page->parentViewController() == this) {
        page->willMoveToParentViewController(nullptr);
        page->removeFromParentViewController();
    }
}

void PageViewController::placePages() {
    if (!m_scrollView)
        return;
    if (!m_pending && !m_codeChange) {
        arrange();
        return;
    }
    // Mid-transition: keep every page in its third at the new size.
    m_scrollView->setContentSize(QSizeF(3 * pageWidth(), slotFrame(Slot::Current).height()));
    if (m_current && m_current->isViewLoaded())
        m_current->view()->setFrame(slotFrame(Slot::Current));
    if (m_pending)
        m_pending->view()->setFrame(slotFrame(m_pendingSide));
    if (m_codeChange)
        m_codeChange->page->view()->setFrame(slotFrame(m_codeChange->side));
}

void PageViewController::arrange() {
    if (!m_scrollView)
        return;
    m_arranging = true;
    const double width = pageWidth();
    m_scrollView->setContentSize(QSizeF(3 * width, slotFrame(Slot::Current).height()));
    const auto source = dataSource();
    m_before = source && m_current ? source->viewControllerBefore(this, m_current.get()) : nullptr;
    m_after = source && m_current ? source->viewControllerAfter(this, m_current.get()) : nullptr;
    // Where there is no page the content ends at the current one.
    EdgeInsets insets;
    insets.left = m_before ? 0 : -width;
    insets.right = m_after ? 0 : -width;
    m_scrollView->setContentInset(insets);
    if (m_current)
        installPage(m_current, Slot::Current);
    m_scrollView->setContentOffset(QPointF(width, 0));
    m_arranging = false;
}

// Swipes.

void PageViewController::offsetChanged() {
    if (m_arranging || !m_scrollView)
        return;
    if (!m_codeChange && (m_scrollView->isTracking() || m_scrollView->isDragging())) {
        const double x = m_scrollView->contentOffset().x();
        const double width = pageWidth();
        if (x > width && m_after && m_pendingSide != Slot::After)
            beginSwipe(Slot::After);
        else if (x < width && m_before && m_pendingSide != Slot::Before)
            beginSwipe(Slot::Before);
    }
    m_restlessChecks = 0;
    m_restTimer.start(0);
}

void PageViewController::beginSwipe(Slot side) {
    const bool visible = isAppeared();
    if (m_pending) {
        // The finger turned towards the other side: the page of the first side goes again.
        if (visible) {
            m_pending->beginAppearanceTransition(false, true);
            m_pending->endAppearanceTransition();
        }
        releasePage(m_pending);
    }
    m_pending = side == Slot::After ? m_after : m_before;
    m_pendingSide = side;
    if (visible && m_current)
        m_current->beginAppearanceTransition(false, true);
    m_pending->view();
    if (visible)
        m_pending->beginAppearanceTransition(true, true);
    installPage(m_pending, side);
    if (auto listener = delegate())
        listener->willTransitionTo(this, {m_pending});
}

void PageViewController::checkRest() {
    if (!m_scrollView || (!m_pending && !m_codeChange))
        return;
    if (m_scrollView->isTracking() || m_scrollView->isDragging() ||
        m_scrollView->isDecelerating()) {
        m_restTimer.start(restCheckMs);
        return;
    }
    const double x = m_scrollView->contentOffset().x();
    const double width = pageWidth();
    const double target = int(m_codeChange ? m_codeChange->side : m_pendingSide) * width;
    const bool restless = ++m_restlessChecks > restlessChecksAllowed;
    if (m_codeChange) {
        if (x == target || restless)
            finishCodeChange(true);
        else
            m_restTimer.start(restCheckMs);
        return;
    }
    if (x == target || (restless && std::abs(x - target) < width / 2))
        finishSwipe(true);
    else if (x == width || restless)
        finishSwipe(false);
    else
        m_restTimer.start(restCheckMs);
}

void PageViewController::finishSwipe(bool completed) {
    const auto previous = m_current;
    const auto pending = std::exchange(m_pending, nullptr);
    m_pendingSide = Slot::Current;
    const bool visible = isAppeared();
    if (completed) {
        m_current = pending;
        if (visible) {
            if (previous)
                previous->endAppearanceTransition();
            pending->endAppearanceTransition();
        }
        releasePage(previous);
    } else {
        if (visible) {
            pending->beginAppearanceTransition(false, true);
            if (previous)
                previous->beginAppearanceTransition(true, true);
            pending->endAppearanceTransition();
            if (previous)
                previous->endAppearanceTransition();
        }
        releasePage(pending);
    }
    arrange();
    if (auto listener = delegate())
        listener->didFinishAnimating(this, true, previous ? Pages{previous} : Pages{}, completed);
}

// Changes made in code.

void PageViewController::setViewControllers(const Pages& pages, NavigationDirection direction,
                                            bool animated,
                                            const std::function<void(bool)>& completion) {
    auto later = [this, completion](bool finished) {
        if (completion)
            QTimer::singleShot(0, this, [completion, finished] { completion(finished); });
    };
    if (pages.empty() || !pages.front()) {
        qCWarning(uiLog, "A page view controller's setViewControllers needs one page");
        later(false);
        return;
    }
    const auto page = pages.front();
    if (m_codeChange)
        finishCodeChange(false);
    if (m_pending) {
        m_scrollView->setContentOffset(QPointF(pageWidth(), 0));
        finishSwipe(false);
    }
    if (page == m_current) {
        later(true);
        return;
    }
    const auto previous = m_current;
    const bool visible = isAppeared();
    if (!m_scrollView) {
        // Shown once the view loads.
        if (previous && previous->parentViewController() == this)
            previous->removeFromParentViewController();
        m_current = page;
        addChildViewController(page);
        later(true);
        return;
    }
    if (visible && previous)
        previous->beginAppearanceTransition(false, animated);
    page->view();
    if (visible)
        page->beginAppearanceTransition(true, animated);
    if (!animated) {
        m_current = page;
        installPage(page, Slot::Current);
        if (visible) {
            if (previous)
                previous->endAppearanceTransition();
            page->endAppearanceTransition();
        }
        releasePage(previous);
        arrange();
        later(true);
        return;
    }
    const Slot side = direction == NavigationDirection::Forward ? Slot::After : Slot::Before;
    installPage(page, side);
    m_codeChange = CodeChange{page, side, visible, completion};
    // The page slides in whatever the data source says; no swipe meanwhile.
    m_scrollView->setScrollEnabled(false);
    m_scrollView->setContentInset(EdgeInsets());
    m_scrollView->setContentOffset(QPointF(int(side) * pageWidth(), 0), true);
    m_restlessChecks = 0;
    m_restTimer.start(0);
}

void PageViewController::finishCodeChange(bool finished) {
    CodeChange change = std::move(*m_codeChange);
    m_codeChange.reset();
    const auto previous = m_current;
    m_current = change.page;
    if (change.appearing) {
        if (previous)
            previous->endAppearanceTransition();
        change.page->endAppearanceTransition();
    }
    releasePage(previous);
    if (m_scrollView)
        m_scrollView->setScrollEnabled(true);
    arrange();
    if (change.completion)
        QTimer::singleShot(0, this,
                           [completion = change.completion, finished] { completion(finished); });
}

} // namespace ui
