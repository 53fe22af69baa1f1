// The last cell of a carousel of channels, leading to more channels: the empty-channels
// picture over its title in blue, under a faint grey veil. The picture, labels, spinner and
// follow button of the channel cell are taken out of the cell (it keeps them, unshown); a tap
// anywhere on the cell goes to the delegate.
#pragma once

#include "Views/Carousel/FollowChannelCarouselCell.h"

#include <memory>
#include <vector>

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
    /// The channel cell's views taken out of the hierarchy; the base class still refers to them.
    std::vector<std::unique_ptr<ui::View>> unshownViews_;
};

} // namespace ferrolin
