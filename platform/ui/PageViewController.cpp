/*
 * Moves between pages by scrolling an inner view that is three pages wide. `arrange` sets up the
 * resting state: it asks the data source for the neighbours, puts the current page in the middle
 * third and centres the offset. From there a finger's movement reaches `beginSwipe` through
 * `offsetChanged`, or `setViewControllers` starts a change in code; `pending_` and `codeChange_`
 * hold the one under way. The timer then polls `checkRest` until the content stops, and
 * `finishSwipe` or `finishCodeChange` settles which page is `current_`, releases the other and
 * arranges again.
 */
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
// The limit is passed on the 21st look, so about 20 x 30 = 600 ms after the offset last changed,
// once the finger is off and nothing decelerates.
constexpr int restlessChecksAllowed = 20;

// The inner scroll view: tells its pager of every offset and size change, whoever its
// delegate is.
class PageScrollView : public ScrollView {
public:
    PageScrollView(std::function<void()> moved, std::function<void()> resized)
        : moved_(std::move(moved)), resized_(std::move(resized)) {}

protected:
    void contentOffsetDidChange() override { moved_(); }
    void frameSizeChanged(const QSizeF& before) override {
        ScrollView::frameSizeChanged(before);
        resized_();
    }

private:
    std::function<void()> moved_;
    std::function<void()> resized_;
};
} // namespace

PageViewController::PageViewController() {
    restTimer_.setSingleShot(true);
    connect(&restTimer_, &QTimer::timeout, this, [this] { checkRest(); });
}

PageViewController::~PageViewController() = default;

// `scrollView_` is set only after the subview and its constraints are in place; until then both
// callbacks return early on the null pointer. `arrange` comes last and shows a page chosen before
// the view was loaded.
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
    scrollView_ = scrollView;
    setView(root);
    arrange();
}

void PageViewController::setDataSource(
    const std::shared_ptr<PageViewControllerDataSource>& dataSource) {
    dataSource_ = dataSource;
    // During a transition the new source is not asked yet: both finish methods call `arrange`,
    // which asks it then.
    if (!pending_ && !codeChange_)
        arrange();
}

PageViewController::Pages PageViewController::viewControllers() const {
    return current_ ? Pages{current_} : Pages{};
}

std::vector<ViewController*> PageViewController::appearanceChildren() const {
    if (current_ && current_->isViewLoaded() && current_->view()->superview() == scrollView_)
        return {current_.get()};
    return {};
}

double PageViewController::pageWidth() const {
    return scrollView_ ? scrollView_->size().width() : 0;
}

// The slot number is the multiplier: at a width of 320 the thirds start at 0, 320 and 640.
QRectF PageViewController::slotFrame(Slot slot) const {
    const double width = pageWidth();
    return QRectF(int(slot) * width, 0, width, scrollView_ ? scrollView_->size().height() : 0);
}

// Pages and their places.

void PageViewController::installPage(const std::shared_ptr<ViewController>& page, Slot slot) {
    View* pageView = page->view();
    pageView->setFrame(slotFrame(slot));
    if (pageView->superview() != scrollView_)
        scrollView_->addSubview(pageView);
    if (page->parentViewController() != this) {
        addChildViewController(page);
        page->didMoveToParentViewController(this);
    }
}

// The page in `current_` is skipped, so callers update `current_` before they release the previous
// page; in the other order it would stay installed.
void PageViewController::releasePage(const std::shared_ptr<ViewController>& page) {
    if (!page || page == current_)
        return;
    if (page->isViewLoaded() && page->view()->superview() == scrollView_)
        page->view()->removeFromSuperview();
    if (page->parentViewController() == this) {
        page->willMoveToParentViewController(nullptr);
        page->removeFromParentViewController();
    }
}

void PageViewController::placePages() {
    if (!scrollView_)
        return;
    // At rest a new size calls for a full arrangement. During a transition that would recentre the
    // offset and cut the movement short.
    if (!pending_ && !codeChange_) {
        arrange();
        return;
    }
    // Mid-transition: keep every page in its third at the new size.
    scrollView_->setContentSize(QSizeF(3 * pageWidth(), slotFrame(Slot::Current).height()));
    if (current_ && current_->isViewLoaded())
        current_->view()->setFrame(slotFrame(Slot::Current));
    if (pending_)
        pending_->view()->setFrame(slotFrame(pendingSide_));
    if (codeChange_)
        codeChange_->page->view()->setFrame(slotFrame(codeChange_->side));
}

void PageViewController::arrange() {
    if (!scrollView_)
        return;
    // Setting the size, inset and offset can report offset changes; the flag makes `offsetChanged`
    // ignore them, so arranging neither starts a swipe nor wakes the timer.
    arranging_ = true;
    const double width = pageWidth();
    scrollView_->setContentSize(QSizeF(3 * width, slotFrame(Slot::Current).height()));
    const auto source = dataSource();
    before_ = source && current_ ? source->viewControllerBefore(this, current_.get()) : nullptr;
    after_ = source && current_ ? source->viewControllerAfter(this, current_.get()) : nullptr;
    // Where there is no page the content ends at the current one.
    EdgeInsets insets;
    // A negative inset cuts off a third: at a width of 320 with no page before, the offset cannot
    // rest left of 320.
    insets.left = before_ ? 0 : -width;
    insets.right = after_ ? 0 : -width;
    scrollView_->setContentInset(insets);
    if (current_)
        installPage(current_, Slot::Current);
    scrollView_->setContentOffset(QPointF(width, 0));
    arranging_ = false;
}

// Swipes.

void PageViewController::offsetChanged() {
    if (arranging_ || !scrollView_)
        return;
    // Only a finger's movement starts a swipe; other offset changes go straight to the timer. The
    // tests on `pendingSide_` keep `beginSwipe` from running again at each move towards the same
    // side.
    if (!codeChange_ && (scrollView_->isTracking() || scrollView_->isDragging())) {
        const double x = scrollView_->contentOffset().x();
        const double width = pageWidth();
        if (x > width && after_ && pendingSide_ != Slot::After)
            beginSwipe(Slot::After);
        else if (x < width && before_ && pendingSide_ != Slot::Before)
            beginSwipe(Slot::Before);
    }
    // Every movement restarts the count, so only content that stands still uses up the allowed
    // looks.
    restlessChecks_ = 0;
    restTimer_.start(0);
}

// Opens the appearance transitions of both pages and leaves them open; `finishSwipe` ends or
// reverses them.
void PageViewController::beginSwipe(Slot side) {
    const bool visible = isAppeared();
    if (pending_) {
        // The finger turned towards the other side: the page of the first side goes again.
        if (visible) {
            pending_->beginAppearanceTransition(false, true);
            pending_->endAppearanceTransition();
        }
        releasePage(pending_);
    }
    pending_ = side == Slot::After ? after_ : before_;
    pendingSide_ = side;
    if (visible && current_)
        current_->beginAppearanceTransition(false, true);
    pending_->view();
    if (visible)
        pending_->beginAppearanceTransition(true, true);
    installPage(pending_, side);
    if (auto listener = delegate())
        listener->willTransitionTo(this, {pending_});
}

void PageViewController::checkRest() {
    if (!scrollView_ || (!pending_ && !codeChange_))
        return;
    if (scrollView_->isTracking() || scrollView_->isDragging() || scrollView_->isDecelerating()) {
        restTimer_.start(restCheckMs);
        return;
    }
    const double x = scrollView_->contentOffset().x();
    const double width = pageWidth();
    const double target = int(codeChange_ ? codeChange_->side : pendingSide_) * width;
    const bool restless = ++restlessChecks_ > restlessChecksAllowed;
    if (codeChange_) {
        if (x == target || restless)
            finishCodeChange(true);
        else
            restTimer_.start(restCheckMs);
        return;
    }
    // At a width of 320 a swipe to the page after aims at 640. Content stuck at 500 is 140 away,
    // less than 160, and the swipe completes; stuck at 450 it is 190 away and the swipe is undone.
    if (x == target || (restless && std::abs(x - target) < width / 2))
        finishSwipe(true);
    else if (x == width || restless)
        finishSwipe(false);
    else
        restTimer_.start(restCheckMs);
}

// Needs a pending page. It is taken out of `pending_` first, so that `arrange` and the code called
// from here find no swipe under way.
void PageViewController::finishSwipe(bool completed) {
    const auto previous = current_;
    const auto pending = std::exchange(pending_, nullptr);
    pendingSide_ = Slot::Current;
    const bool visible = isAppeared();
    if (completed) {
        current_ = pending;
        if (visible) {
            if (previous)
                previous->endAppearanceTransition();
            pending->endAppearanceTransition();
        }
        releasePage(previous);
    } else {
        if (visible) {
            // Undoing turns both open transitions round before ending them: the pending page
            // disappears again and the current one comes back.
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
    // The completion is queued on the event loop with the pager as context: it does not run inside
    // this call, and not at all if the pager is destroyed first.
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
    // A code change still running is closed with false, yet its page becomes current. Asking again
    // for the page that is sliding in therefore ends at the `page == current_` test below and
    // reports true.
    if (codeChange_)
        finishCodeChange(false);
    if (pending_) {
        scrollView_->setContentOffset(QPointF(pageWidth(), 0));
        finishSwipe(false);
    }
    if (page == current_) {
        later(true);
        return;
    }
    const auto previous = current_;
    const bool visible = isAppeared();
    // A pager still coming on screen (its tab being switched to) gives the new page its
    // appearance as well: the pager's own end of appearing ends the page's.
    const bool appearing = isAppearing();
    if (!scrollView_) {
        // Shown once the view loads.
        if (previous && previous->parentViewController() == this)
            previous->removeFromParentViewController();
        current_ = page;
        addChildViewController(page);
        later(true);
        return;
    }
    if (visible && previous)
        previous->beginAppearanceTransition(false, animated);
    if (appearing && previous) {
        previous->beginAppearanceTransition(false, false);
        previous->endAppearanceTransition();
    }
    page->view();
    if (visible || appearing)
        page->beginAppearanceTransition(true, animated);
    if (!animated) {
        current_ = page;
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
    // Recorded before the offset moves, so that `offsetChanged` does not take the slide for a
    // swipe. `visible` is kept so that the finish ends the appearance transitions only if they
    // were begun here for a visible pager.
    codeChange_ = CodeChange{page, side, visible, completion};
    // The page slides in whatever the data source says; no swipe meanwhile.
    scrollView_->setScrollEnabled(false);
    scrollView_->setContentInset(EdgeInsets());
    scrollView_->setContentOffset(QPointF(int(side) * pageWidth(), 0), true);
    restlessChecks_ = 0;
    // Started here as well because the offset may not change at all: at a width of 0 the target is
    // 0 too, and the first look finishes the change.
    restTimer_.start(0);
}

// `finished` only reaches the completion: the new page is taken over in either case. The state is
// moved out and reset first, so a `setViewControllers` call made from an appearance method finds
// no change under way.
void PageViewController::finishCodeChange(bool finished) {
    CodeChange change = std::move(*codeChange_);
    codeChange_.reset();
    const auto previous = current_;
    current_ = change.page;
    if (change.appearing) {
        if (previous)
            previous->endAppearanceTransition();
        change.page->endAppearanceTransition();
    }
    releasePage(previous);
    if (scrollView_)
        scrollView_->setScrollEnabled(true);
    arrange();
    if (change.completion)
        QTimer::singleShot(0, this,
                           [completion = change.completion, finished] { completion(finished); });
}

} // namespace ui
