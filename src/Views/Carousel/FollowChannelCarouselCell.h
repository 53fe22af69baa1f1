// The cell of one channel in a carousel of channels: the carousel cell's picture, title and
// follower count, with the follow button in its top right corner. The cell watches its stored
// channel from its first configuration until it is reused, so that a follow, an unfollow or a
// new follower count written to the store shows at once. A tap on the follow button goes to
// the cell's delegate, which runs the request; the cell keeps no follow state.
#pragma once

#include "Views/Carousel/CarouselCell.h"
#include "platform/objectdb/NotificationToken.h"

#include <memory>
#include <optional>

namespace ferrolin {

class FollowChannelCarouselButton;
class FollowChannelCarouselCellDelegate;
class FollowChannelCarouselCellViewModel;

class FollowChannelCarouselCell : public CarouselCell {
    Q_OBJECT
public:
    explicit FollowChannelCarouselCell(const QRectF& frame = QRectF());
    ~FollowChannelCarouselCell() override;

    /// Held weakly.
    std::shared_ptr<FollowChannelCarouselCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<FollowChannelCarouselCellDelegate>& delegate) {
        delegate_ = delegate;
    }
    /// Made on first use.
    FollowChannelCarouselButton* followButton();
    bool isObservingChannel() const { return notificationToken_.has_value(); }

    /// Ends the watch of the channel shown so far.
    void prepareForReuse() override;
    /// Hands the tap to the delegate, with the channel's view model; nothing without either.
    void followButtonTapped(FollowChannelCarouselButton& sender);

protected:
    FollowChannelCarouselCell(const QRectF& frame, DeferSetup);
    /// A channel's view model also sets the follow button's model and item, and starts the
    /// watch of its channel; any other gets only the base configuration.
    void configure(const CarouselCellViewModel& viewModel) override;
    void setupViews() override;
    void setupConstraints() override;

private:
    /// Watches the stored channel of `viewModel` unless a channel is watched already; each
    /// change of the record rebuilds the view model from its item.
    void observeChannel(const FollowChannelCarouselCellViewModel& viewModel);

    std::weak_ptr<FollowChannelCarouselCellDelegate> delegate_;
    std::optional<objectdb::NotificationToken> notificationToken_;
    FollowChannelCarouselButton* followButton_ = nullptr;
};

} // namespace ferrolin
