/*
 * Builds on the channel cell but shows other content: it lets the base create its views, hides
 * them and lays its own three on top. The base constructor is told to defer set-up, which runs
 * here once those three views exist. Configuration takes nothing but a title, and a tap travels
 * from the content view's recogniser through tapped to the inherited delegate.
 */
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"
#include "Views/FollowChannelCarouselButton.h"
#include "Views/GradientView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

FollowChannelExploreCarouselCell::FollowChannelExploreCarouselCell(const QRectF& frame)
    : FollowChannelCarouselCell(frame, DeferSetup()), exploreImageView_(new ui::ImageView()),
      exploreLabel_(new ui::Label()), maskingView_(new ui::View()) {
    exploreImageView_->setImage(ui::Image::named(u"empty-channels-icon"_qs));
    exploreImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    exploreImageView_->setClipsToBounds(true);
    exploreLabel_->setFont(ui::Font::system(13));
    exploreLabel_->setTextColor(ColorPalette::systemButtonBlue);
    exploreLabel_->setNumberOfLines(0);
    exploreLabel_->setTextAlignment(ui::TextAlignment::Center);
    maskingView_->setCornerRadius(2);
    maskingView_->setBackgroundColor(ui::Color(0.2, 0.2, 0.2, 1.0));
    // Over a white background the grey of 0.2 at this alpha gives 0.94 * 1 + 0.06 * 0.2 = 0.952, a
    // barely darker tone.
    maskingView_->setAlpha(0.06);
    // Must follow the creation of the three views, which the overrides of setupViews and
    // setupConstraints use. A virtual call made from the base constructor would not reach those
    // overrides.
    finishSetup();
    contentView()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { tapped(); })));
}

FollowChannelExploreCarouselCell::~FollowChannelExploreCarouselCell() = default;

void FollowChannelExploreCarouselCell::setupViews() {
    FollowChannelCarouselCell::setupViews();
    // The channel cell's views stay in the cell, hidden: taken out, each would be laid out on
    // its own, in an empty frame that the follow button's own size contradicts.
    for (ui::View* view :
         std::initializer_list<ui::View*>{followButton(), imageView(), shadowView(), titleLabel(),
                                          detailLabel(), loadingSpinner()})
        view->setHidden(true);
    // Later subviews are drawn over earlier ones, so the veil is added last to cover both the
    // picture and the label.
    for (ui::View* view :
         std::initializer_list<ui::View*>{exploreImageView_, exploreLabel_, maskingView_})
        contentView()->addSubview(view);
}

void FollowChannelExploreCarouselCell::setupConstraints() {
    // The rounded container stays in the cell without a layout of its own.
    ui::View* content = contentView();
    // The base's constraints are left out on purpose of this override, which does not call it. The
    // picture takes 70 percent of the content's width, 70 points in a cell 100 wide, and gets no
    // height constraint here. The label may be narrower than the content but not wider, so a long
    // title wraps.
    ui::LayoutConstraint::activate({
        exploreImageView_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        exploreImageView_->topAnchor().constraintEqualTo(content->topAnchor(), 20),
        exploreImageView_->widthAnchor().constraintEqualTo(content->widthAnchor(), 0.7),
        exploreLabel_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        exploreLabel_->widthAnchor().constraintLessThanOrEqualTo(content->widthAnchor()),
        exploreLabel_->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -20),
        maskingView_->topAnchor().constraintEqualTo(content->topAnchor()),
        maskingView_->leftAnchor().constraintEqualTo(content->leftAnchor()),
        maskingView_->rightAnchor().constraintEqualTo(content->rightAnchor()),
        maskingView_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
    });
}

// The channel cell's version is not called, so no watch of a stored channel starts from here. A
// view model of another type leaves the label as it was.
void FollowChannelExploreCarouselCell::configure(const CarouselCellViewModel& viewModel) {
    if (dynamic_cast<const FollowChannelExploreCarouselCellViewModel*>(&viewModel))
        exploreLabel_->setText(viewModel.title.string());
}

void FollowChannelExploreCarouselCell::tapped() {
    // The locked pointer keeps the delegate alive until the call returns.
    if (const std::shared_ptr<FollowChannelCarouselCellDelegate> listener = delegate())
        listener->didTapExploreCell(*this);
}

} // namespace ferrolin
