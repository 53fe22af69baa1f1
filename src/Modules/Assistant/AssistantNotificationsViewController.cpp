/*
 * Draws the notifications list and links it to its controller. loadView adds the top spinner to
 * the base screen, and viewDidLoad hands the list's source the callbacks that pass cell displays,
 * finished drags and section insets to the controller. In return the controller drives the
 * spinner, reloading and scrolling through the view interface. Card taps arrive through the cell's
 * delegate and go on to the controller with the card's section.
 */
#include "Modules/Assistant/AssistantNotificationsViewController.h"

#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

AssistantNotificationsViewController::AssistantNotificationsViewController(
    std::unique_ptr<AssistantNotificationsController> controller)
    : AssistantConversationViewController(std::move(controller)) {}

AssistantNotificationsController&
AssistantNotificationsViewController::notificationsController() const {
    // The static cast relies on the constructor, which accepts nothing but an
    // AssistantNotificationsController; keep the two in step.
    return static_cast<AssistantNotificationsController&>(controller());
}

void AssistantNotificationsViewController::loadView() {
    // Must come first: the spinner below is placed by anchors of the view and the collection view.
    AssistantConversationViewController::loadView();
    topSpinner_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    view()->addSubview(topSpinner_);
    // The spinner is a subview of the screen's view, not of the list, so it stays 4 points below
    // the list's top edge while the content scrolls.
    ui::LayoutConstraint::activate({
        topSpinner_->centerXAnchor().constraintEqualTo(view()->centerXAnchor()),
        topSpinner_->topAnchor().constraintEqualTo(collectionView()->topAnchor(), 4),
    });
}

void AssistantNotificationsViewController::registerCells(ui::CollectionView& collectionView) {
    using Kind = AssistantCellClass::Kind;
    // Covers the two row types that the notification factory makes, singleItemMessage and
    // singleItem, along with the plain message.
    AssistantCellClass::registerCells(collectionView,
                                      {Kind::message, Kind::singleItem, Kind::singleItemMessage});
}

void AssistantNotificationsViewController::viewDidLoad() {
    AssistantConversationViewController::viewDidLoad();
    // Cells of other kinds have no tap to pass on. shared_from_this needs the screen to be held by
    // a shared pointer when cells are configured.
    source().configureCell = [this](ui::CollectionViewCell* cell, const ui::IndexPath&) {
        if (auto* card = dynamic_cast<AssistantSingleItemCollectionViewCell*>(cell))
            card->setDelegate(std::dynamic_pointer_cast<AssistantNotificationsViewController>(
                shared_from_this()));
    };
    source().willDisplay = [this](ui::CollectionViewCell* cell, const ui::IndexPath& indexPath) {
        auto* card = dynamic_cast<AssistantSingleItemCollectionViewCell*>(cell);
        // The notification's id comes from the view model, so a card without one is not reported.
        if (card && card->viewModel())
            notificationsController().cardWillDisplay(card->viewModel()->id, indexPath.section);
    };
    source().scrollEnded = [this](bool draggedDownwards) {
        notificationsController().scrollDidEnd(draggedDownwards);
    };
    source().sectionInset = [this](int section) -> std::optional<ui::EdgeInsets> {
        const AssistantNotificationsController::SectionInsets insets =
            notificationsController().insets(section);
        return ui::EdgeInsets{insets.top, insets.left, insets.bottom, insets.right};
    };
    trackVisibleCells();
    // The first page may have been stored before the screen was there to draw it.
    reloadData();
    // An empty list is skipped, since the last index would be 0 - 1 = -1.
    if (controller().numberOfSections() > 0)
        scrollToItem(controller().numberOfSections() - 1, 0);
}

void AssistantNotificationsViewController::trackVisibleCells() {
    for (ui::CollectionViewCell* cell : collectionView()->visibleCells()) {
        // A card cut off by the edge does not count as seen, and message cells are left out even
        // when wholly visible.
        if (!isWhollyVisible(cell) || dynamic_cast<AssistantMessageCollectionViewCell*>(cell))
            continue;
        if (auto* trackable = dynamic_cast<CollectionViewTrackable*>(cell))
            trackable->trackVisibleCells();
    }
}

// The spinner goes with the screen's views, which may be gone (signed out) while the screen is
// still held.
void AssistantNotificationsViewController::startTopSpinner() {
    if (topSpinner_)
        topSpinner_->startAnimating();
}

void AssistantNotificationsViewController::stopTopSpinner() {
    if (topSpinner_)
        topSpinner_->stopAnimating();
}

void AssistantNotificationsViewController::singleItemTapped(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel,
    AssistantSingleItemCollectionViewCell* cell) {
    if (!viewModel)
        return;
    // A cell that is no longer in the list has no index path; its tap is still handled, with
    // section 0 and therefore position 0 in the report.
    const std::optional<ui::IndexPath> indexPath = collectionView()->indexPathForCell(cell);
    notificationsController().cardTapped(viewModel->id, viewModel->endpoint,
                                         indexPath ? indexPath->section : 0);
}

} // namespace ferrolin
