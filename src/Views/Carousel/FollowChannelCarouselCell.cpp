/*
 * Adds a follow button to the carousel cell and keeps the cell in step with the stored channel.
 * Configuring gives the button its model and item and starts a watch on the channel; a change
 * rebuilds the view model and sets it, which runs configure again. Presses of the button go to the
 * delegate. Reuse ends the watch, so that the next item can start its own.
 */
#include "Views/Carousel/FollowChannelCarouselCell.h"

#include "Extensions/BoundToContext.h"
#include "Models/ChannelObject.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/FollowChannelCarouselButton.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// The set-up is run here and not by the base constructor, so that this class's setupViews and
// setupConstraints take part.
FollowChannelCarouselCell::FollowChannelCarouselCell(const QRectF& frame)
    : FollowChannelCarouselCell(frame, DeferSetup()) {
    finishSetup();
}

FollowChannelCarouselCell::FollowChannelCarouselCell(const QRectF& frame, DeferSetup defer)
    : CarouselCell(frame, defer) {
    FollowChannelCarouselButton* button = followButton();
    button->addAction(ui::ControlEvent::TouchUpInside,
                      [this, button] { followButtonTapped(*button); });
}

FollowChannelCarouselCell::~FollowChannelCarouselCell() = default;

FollowChannelCarouselButton* FollowChannelCarouselCell::followButton() {
    if (!followButton_)
        followButton_ = new FollowChannelCarouselButton();
    return followButton_;
}

void FollowChannelCarouselCell::setupViews() {
    // The base goes first, so that the button is stacked above the picture and the shade and can
    // be seen.
    CarouselCell::setupViews();
    roundedContainer()->addSubview(followButton());
}

void FollowChannelCarouselCell::setupConstraints() {
    CarouselCell::setupConstraints();
    // The button's 44-point size is its own.
    ui::LayoutConstraint::activate({
        followButton()->topAnchor().constraintEqualTo(roundedContainer()->topAnchor()),
        followButton()->rightAnchor().constraintEqualTo(roundedContainer()->rightAnchor()),
    });
}

void FollowChannelCarouselCell::configure(const CarouselCellViewModel& viewModel) {
    CarouselCell::configure(viewModel);
    // Any other kind of view model gets the base treatment only; the button and the watch stay as
    // they are.
    const auto* channel = dynamic_cast<const FollowChannelCarouselCellViewModel*>(&viewModel);
    if (!channel)
        return;
    followButton()->setModel(std::make_shared<const ZRButtonModel>(channel->buttonModel));
    followButton()->setAction(channel->item);
    observeChannel(*channel);
}

void FollowChannelCarouselCell::prepareForReuse() {
    CarouselCell::prepareForReuse();
    // Without this reset observeChannel would find a token and return, leaving the cell watching
    // the previous item's channel.
    notificationToken_.reset();
}

void FollowChannelCarouselCell::followButtonTapped(FollowChannelCarouselButton& sender) {
    // The cast yields an owning pointer, so the model outlives the call even if the delegate's
    // work replaces the cell's view model.
    const auto channel = std::dynamic_pointer_cast<FollowChannelCarouselCellViewModel>(viewModel());
    const std::shared_ptr<FollowChannelCarouselCellDelegate> listener = delegate();
    if (channel && listener)
        listener->didTapFollowButton(sender, *channel, *this);
}

void FollowChannelCarouselCell::observeChannel(
    const FollowChannelCarouselCellViewModel& viewModel) {
    // A change comes back here through setViewModel and configure while the token is still set;
    // returning keeps the running watch instead of opening another from within its own callback.
    if (notificationToken_)
        return;
    // The callback holds the item itself, not a reference to the view model, which the first
    // change may replace.
    const std::shared_ptr<ZRFeedCallToActionItem> item = viewModel.item;
    // The view model is rebuilt from the item the watch began with, reading the channel again;
    // none (the channel can no longer be read) leaves the views as they are.
    notificationToken_ = ChannelObject::observeChanges(
        viewModel.channel.id, boundTo(this, [this, item] {
            setViewModel(FollowChannelCarouselCellViewModel::make(item));
        }));
}

} // namespace ferrolin
