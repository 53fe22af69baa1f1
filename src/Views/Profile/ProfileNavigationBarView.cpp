/*
 * Lays out a back button and a centred title on a coloured bar and passes back taps to a weakly
 * held owner. The helpers create the two controls while the members are initialised; the
 * constructor body then adds them, places them and connects the tap.
 */
#include "Views/Profile/ProfileNavigationBarView.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

/// The header's foreground colour, also the bar's.
constexpr ui::Color foreground = ui::Color::white(1, 0.9);

ui::Button* makeBackButton() {
    auto* button = new ui::Button();
    // Drawn in the tint, as the bar's foreground.
    button->setImage(
        ui::Image::named(u"chevron-back"_qs).withRenderingMode(ui::Image::RenderingMode::Template),
        ui::ControlState::Normal);
    // Colours the template image above; the title gets the same colour through its text colour.
    button->setTintColor(foreground);
    button->setRespondsToEscape(true);
    return button;
}

ui::Label* makeTitleLabel() {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(18, ui::Font::Weight::Semibold));
    label->setTextColor(foreground);
    return label;
}

} // namespace

ProfileNavigationBarView::ProfileNavigationBarView(
    const QString& title, std::weak_ptr<ProfileNavigationBarViewDelegate> delegate)
    : delegate_(std::move(delegate)), backButton_(makeBackButton()), titleLabel_(makeTitleLabel()) {
    setBackgroundColor(barColor);
    titleLabel_->setText(title);
    addSubview(backButton_);
    addSubview(titleLabel_);
    // The title is centred on the bar itself, not on the space beside the button, so the 44-point
    // button does not push it to the right.
    ui::LayoutConstraint::activate({
        backButton_->widthAnchor().constraintEqualToConstant(44),
        backButton_->heightAnchor().constraintEqualToConstant(44),
        backButton_->leftAnchor().constraintEqualTo(leftAnchor()),
        backButton_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        titleLabel_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        titleLabel_->centerYAnchor().constraintEqualTo(backButton_->centerYAnchor()),
    });
    addSeparator(ui::Color::white(1, 0.11), ColorPalette::feedSpacer, nullptr, true, 1, 1);
    // Capturing this is enough, since the button is a subview of the bar.
    backButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { backButtonTapped(); });
}

// The locked pointer keeps the owner alive until the call returns, even if going back drops its
// last other reference. With the owner gone the tap has no effect.
void ProfileNavigationBarView::backButtonTapped() {
    if (const auto owner = delegate_.lock())
        owner->profileNavigationBarDidTapBack(this);
}

} // namespace ferrolin
