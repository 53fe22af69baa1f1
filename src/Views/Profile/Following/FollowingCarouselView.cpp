/*
 * Shows one of three contents in a section, chosen in configure() by whether the carousel model's
 * items are absent, empty or filled. The carousel view is made when first asked for and then
 * reused, moving in and out of the section as the content changes. Taps in its cells pass through
 * a relay object to this view, which hands them to a weakly held owner. The owner ends a follow
 * request by calling resetFollowButton(), which reaches the button again through the item it acts
 * on.
 */
#include "Views/Profile/Following/FollowingCarouselView.h"

#include "Extensions/ViewZR.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"
#include "Views/FollowChannelCarouselButton.h"
#include "Views/Profile/Following/FollowingCarouselPlaceholderView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"

namespace ferrolin {

// A separate object because cells keep a weak_ptr to their delegate, which needs a shared_ptr
// owner, while the section itself is made with plain new. The bare reference to the view holds
// because the view owns the relay.
class FollowingCarouselView::CellRelay : public FollowChannelCarouselCellDelegate {
public:
    explicit CellRelay(FollowingCarouselView& view) : view_(view) {}
    void didTapFollowButton(FollowChannelCarouselButton& button,
                            const FollowChannelCarouselCellViewModel& viewModel,
                            FollowChannelCarouselCell&) override {
        view_.didTapFollowButton(button, viewModel);
    }
    void didTapExploreCell(FollowChannelExploreCarouselCell& cell) override {
        view_.didTapExploreCell(cell);
    }

private:
    FollowingCarouselView& view_;
};

// The delegate is copied into the base, not moved, since followingDelegate_ still needs it: the
// same owner is kept twice, once under each interface.
FollowingCarouselView::FollowingCarouselView(
    std::shared_ptr<const FollowingCarouselViewModel> viewModel,
    std::weak_ptr<FollowingCarouselViewDelegate> delegate)
    : ShortListSectionView(std::move(viewModel), delegate), followingDelegate_(delegate),
      cellRelay_(std::make_shared<CellRelay>(*this)) {}

// A carousel inside the section is left to its superview. One that configure() has taken out
// belongs to nobody else, so it is deleted here.
FollowingCarouselView::~FollowingCarouselView() {
    if (carouselView_ && !carouselView_->superview())
        delete carouselView_;
}

FollowingCarouselView*
FollowingCarouselView::make(std::shared_ptr<const FollowingCarouselViewModel> viewModel,
                            std::weak_ptr<FollowingCarouselViewDelegate> delegate) {
    auto* section = new FollowingCarouselView(std::move(viewModel), std::move(delegate));
    // Runs after the constructor has finished, so virtual calls made during set-up reach the
    // overrides of this class.
    section->setUp();
    return section;
}

std::shared_ptr<const FollowingCarouselViewModel> FollowingCarouselView::viewModel() const {
    // Only carousel models reach this section (its constructor and setter take nothing else).
    return std::static_pointer_cast<const FollowingCarouselViewModel>(sectionViewModel());
}

void FollowingCarouselView::setViewModel(
    std::shared_ptr<const FollowingCarouselViewModel> viewModel) {
    // Copied out first, because the next line moves viewModel away and leaves it null.
    const std::shared_ptr<CarouselViewModel> carousel = viewModel->carouselViewModel;
    setSectionViewModel(std::move(viewModel));
    // A carousel model of another kind makes the cast null and is left without the relay.
    if (auto* channels = dynamic_cast<FollowChannelCarouselViewModel*>(carousel.get()))
        channels->setCellDelegate(cellRelay_);
}

void FollowingCarouselView::setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate) {
    ShortListSectionView::setDelegate(delegate);
    // An expired delegate locks to null and the cast keeps it null, so followingDelegate_ ends up
    // empty in that case too.
    followingDelegate_ = std::dynamic_pointer_cast<FollowingCarouselViewDelegate>(delegate.lock());
}

CarouselView* FollowingCarouselView::carouselView() {
    if (!carouselView_) {
        carouselView_ = new CarouselView(viewModel()->carouselViewModel, followingDelegate_.lock(),
                                         CarouselView::defaultLayout());
        // Registered under the identifiers the channel carousel's model declares, so the view and
        // the model name each cell by the same constant.
        carouselView_->registerCell<FollowChannelCarouselCell>(
            QString::fromLatin1(FollowChannelCarouselViewModel::followCellIdentifier));
        carouselView_->registerCell<FollowChannelExploreCarouselCell>(
            QString::fromLatin1(FollowChannelCarouselViewModel::followExploreCellIdentifier));
        carouselView_->collectionView()->setShowsHorizontalScrollIndicator(false);
        carouselView_->heightAnchor().constraintEqualToConstant(carouselHeight)->setActive(true);
    }
    return carouselView_;
}

void FollowingCarouselView::configure(const ShortListSectionViewModel& sectionModel) {
    ShortListSectionView::configure(sectionModel);
    // Unchecked, resting on the same rule as viewModel(): another model type here would be
    // undefined behaviour.
    const auto& model = static_cast<const FollowingCarouselViewModel&>(sectionModel);
    // The carousel is kept for the section's life once made; only the rest of the content
    // goes. It is made and given its items only when it shows: out of the section, it would
    // be laid out on its own, in an empty frame that its fixed height contradicts.
    if (carouselView_ && carouselView_->superview()) {
        // Must come before removeAllContent(), so that the carousel is no longer among the content
        // being cleared.
        contentView()->removeArrangedSubview(carouselView_);
        carouselView_->removeFromSuperview();
    }
    removeAllContent();
    // Absence is tested first because the next branch reads through items. No list yet means
    // loading, while a list of length 0 means loaded with nothing to show.
    if (!model.carouselViewModel->items) {
        addContent(loadingStateView());
        showLoadingState();
    } else if (model.carouselViewModel->items->empty()) {
        contentView()->addArrangedSubview(emptyStateView());
    } else {
        carouselView()->setViewModel(model.carouselViewModel);
        addContent(carouselView());
    }
}

ui::View* FollowingCarouselView::placeholderView() const {
    return ViewZR::loadNib<FollowingCarouselPlaceholderView>();
}

void FollowingCarouselView::didTapFollowButton(FollowChannelCarouselButton& button,
                                               const FollowChannelCarouselCellViewModel& model) {
    const std::shared_ptr<FollowingCarouselViewDelegate> owner = followingDelegate_.lock();
    if (!owner)
        return;
    // Set before the owner is told: an owner that resets the button within the call would
    // otherwise have its reset overwritten by the spinner. With no owner the method has already
    // returned, as nobody would end the spinner.
    button.setLoading(true);
    owner->followingCarouselViewDidTapFollow(button, model, this);
}

void FollowingCarouselView::didTapExploreCell(FollowChannelExploreCarouselCell& cell) {
    if (const std::shared_ptr<FollowingCarouselViewDelegate> owner = followingDelegate_.lock())
        owner->followingCarouselViewDidTapExplore(cell);
}

// Reads carouselView_ directly, so a reset that comes before the carousel was ever shown does not
// build one. The cast skips explore cells, and the loop goes on after a match, so several buttons
// with the same item are each reset.
void FollowingCarouselView::resetFollowButton(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    if (!carouselView_)
        return;
    for (ui::CollectionViewCell* visible : carouselView_->collectionView()->visibleCells()) {
        auto* cell = dynamic_cast<FollowChannelCarouselCell*>(visible);
        if (!cell)
            continue;
        FollowChannelCarouselButton* button = cell->followButton();
        if (button->action() == item)
            button->setLoading(false);
    }
}

} // namespace ferrolin
