/*
 * Builds a view with a single circle image, 80 points square and centred vertically, and recolours
 * that image once at the end of construction.
 */
#include "Views/Submission/SubmissionLandingLoadingView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Lib/SessionCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

SubmissionLandingLoadingView::SubmissionLandingLoadingView()
    : circleImageView_(new ui::ImageView(ui::Image::named(u"landing-loading-circle"_qs))) {
    addSubview(circleImageView_);
    ui::LayoutConstraint::activate({
        circleImageView_->leftAnchor().constraintEqualTo(leftAnchor(), 20),
        circleImageView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        circleImageView_->widthAnchor().constraintEqualToConstant(80),
        circleImageView_->heightAnchor().constraintEqualToConstant(80),
    });
    // Runs after the initializer list has filled circleImageView_, because the tint starts from
    // the image already in it.
    awakeFromNib();
}

void SubmissionLandingLoadingView::awakeFromNib() {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    // The tinted image replaces its own source, so another call would tint the tinted one. When
    // tinting yields nothing, the circle becomes empty.
    circleImageView_->setImage(
        ImageZR::tinted(
            circleImageView_->image(),
            ColorPalette::programSecondaryColor(program ? program->secondaryColor : std::nullopt))
            .value_or(ui::Image()));
}

} // namespace ferrolin
