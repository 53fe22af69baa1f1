// The last cell of a carousel of channels, leading to more channels: the empty-channels
// picture over its title in blue, under a faint grey veil. The picture, labels, spinner and
// follow button of the channel cell stay hidden; a tap anywhere on the cell goes to the
// delegate.
#pragma once

#include "Views/Carousel/FollowChannelCarouselCell.h"

namespace ferrolin {

class FollowChannelExploreCarouselCell : public FollowChannelCarouselCell {
    Q_OBJECT
public:
    explicit FollowChannelExploreCarouselCell(const QRectF& frame = QRectF());
    ~FollowChannelExploreCarouselCell() override;

    ui::ImageView* exploreImageView() const { return exploreImageView_; }
    ui::Label* exploreLabel() const { return exploreLabel_; }
    ui::View* maskingView() const { return maskingView_; }

    /// Tells the delegate, when there is one.
    void tapped();

protected:
    /// Shows the title of an explore view model; nothing else is configured.
    void configure(const CarouselCellViewModel& viewModel) override;
    void setupViews() override;
    void setupConstraints() override;

private:
    ui::ImageView* exploreImageView_;
    ui::Label* exploreLabel_;
    ui::View* maskingView_;
};

} // namespace ferrolin
