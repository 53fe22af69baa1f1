/*
 * Shows the controller's sections in a collection view and carries out the redrawing it asks for.
 * The constructor ties controller, source and layout together, loadView builds the views, and
 * viewDidLoad connects them and only then makes the screen known to the controller. From then on
 * reloads, batch changes and scrolls arrive through AssistantView, and each of these lays the list
 * out so that a following call works on current positions.
 */
#include "Modules/Assistant/AssistantConversationViewController.h"

#include "Views/ScrollViewZR.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

// Walks the new order with `now` and the old one with `old`, side by side. With sections 0 and 1
// deleted, 0 added and 1 modified, `now` 0 is skipped as new; at `now` 1 `old` steps over 0 and 1,
// so the result is 2.
std::set<int> AssistantConversationViewController::positionsBefore(const std::vector<int>& modified,
                                                                   const std::vector<int>& deleted,
                                                                   const std::vector<int>& added) {
    const std::set<int> changed(modified.begin(), modified.end());
    const std::set<int> gone(deleted.begin(), deleted.end());
    const std::set<int> arrived(added.begin(), added.end());
    std::set<int> before;
    if (changed.empty())
        return before;
    // A changed section stayed in place: it is the k-th of the sections that neither left
    // nor arrived, in the old order as in the new.
    int old = 0;
    for (int now = 0; now <= *changed.rbegin(); ++now) {
        if (arrived.contains(now))
            continue;
        while (gone.contains(old))
            ++old;
        if (changed.contains(now))
            before.insert(old);
        ++old;
    }
    return before;
}

// Members are initialised in the order the header declares them: controller_ must stay ahead of
// source_, which is built from *controller_.
AssistantConversationViewController::AssistantConversationViewController(
    std::unique_ptr<AssistantController> controller)
    : controller_(std::move(controller)),
      source_(std::make_shared<AssistantCollectionSource>(*controller_)),
      layout_(std::make_shared<AssistantFlowLayout>()) {
    layout_->setDelegate(source_);
}

void AssistantConversationViewController::loadView() {
    ui::ViewController::loadView();
    view()->setBackgroundColor(ui::Color::white(1));
    collectionView_ = new ui::CollectionView(QRectF(), layout_);
    collectionView_->setBackgroundColor(ui::Color::white(1));
    collectionView_->setAlwaysBounceVertical(true);
    view()->addSubview(collectionView_);
    ui::LayoutConstraint::activate({
        collectionView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        collectionView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        collectionView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        collectionView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    statusBarBackgroundView_ = new ui::View();
    statusBarBackgroundView_->setBackgroundColor(ui::Color::white(1));
}

void AssistantConversationViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    registerCells(*collectionView_);
    collectionView_->setContentInset(ui::EdgeInsets{20, 0, 62, 0});
    collectionView_->setDataSource(source_);
    collectionView_->setDelegate(source_);
    // Added after the list so that the band lies over it, from the top of the view down to the end
    // of the top layout guide.
    view()->addSubview(statusBarBackgroundView_);
    ui::LayoutConstraint::activate({
        statusBarBackgroundView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        statusBarBackgroundView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        statusBarBackgroundView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        statusBarBackgroundView_->bottomAnchor().constraintEqualTo(
            topLayoutGuide()->bottomAnchor()),
    });
    // Comes last because the controller's calls use collectionView_ without a null test. It cannot
    // move to the constructor, as shared_from_this needs a shared owner to exist.
    controller_->setView(std::dynamic_pointer_cast<AssistantView>(shared_from_this()));
}

void AssistantConversationViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void AssistantConversationViewController::reloadData() {
    collectionView_->reloadData();
    collectionView_->layoutIfNeeded();
}

void AssistantConversationViewController::applySectionChanges(const std::vector<int>& deleted,
                                                              const std::vector<int>& added,
                                                              const std::vector<int>& modified) {
    // The three kinds go in one batch because their positions belong to one change: deletions and
    // reloads count in the old order, insertions in the new.
    collectionView_->performBatchUpdates([&] {
        collectionView_->deleteSections(std::set<int>(deleted.begin(), deleted.end()));
        collectionView_->insertSections(std::set<int>(added.begin(), added.end()));
        // The store tells changed sections by where they stand now; a batch reloads them by
        // where they stood before it.
        collectionView_->reloadSections(positionsBefore(modified, deleted, added));
    });
    collectionView_->layoutIfNeeded();
}

void AssistantConversationViewController::scrollToItem(int section, int item) {
    collectionView_->layoutIfNeeded();
    // The section is tested first, so that numberOfItems is asked only about one within the count;
    // a target past the end is ignored.
    if (section < collectionView_->numberOfSections() &&
        item < collectionView_->numberOfItems(section))
        collectionView_->scrollToItem(ui::IndexPath{section, item}, ui::CollectionView::Top, false);
}

void AssistantConversationViewController::scrollToBottom(bool animated) {
    collectionView_->layoutIfNeeded();
    ScrollViewZR::scrollToBottom(*collectionView_, animated);
}

bool AssistantConversationViewController::isItemVisible(int section, int item) const {
    for (const ui::IndexPath& visible : collectionView_->indexPathsForVisibleItems()) {
        if (visible.section == section && visible.item == item)
            return true;
    }
    return false;
}

bool AssistantConversationViewController::isWhollyVisible(const ui::View* cell) const {
    // Both rectangles must be in the superview's coordinates to be compared. If the list spans 0
    // to 600 there, a cell from 500 to 600 is inside and one from 560 to 620 is not.
    const QRectF frame =
        collectionView_->convertRectTo(cell->frame(), collectionView_->superview());
    return collectionView_->frame().contains(frame);
}

} // namespace ferrolin
