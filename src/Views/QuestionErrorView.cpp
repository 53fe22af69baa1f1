/*
 * Shows and hides an icon with a message by attaching and detaching one container that holds both.
 * Whether the container has a superview is the only record of the state, and `show`, `hide` and
 * the destructor all branch on it. The icon, the label and the constraints between them are made
 * once and outlast hiding; only the four edges that tie the container to this view are made anew
 * each time.
 */
#include "Views/QuestionErrorView.h"

#include "Extensions/ImageZR.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

constexpr double iconTop = 15;
constexpr double bottomSpacing = 9;
constexpr double leastHeight = 16;
constexpr ui::Color red = ui::Color::rgb255(255, 59, 48);

} // namespace

QuestionErrorView::QuestionErrorView()
    : iconImageView_(new ui::ImageView()), titleLabel_(new ui::Label()),
      container_(new ui::View()) {
    const ui::Image icon = ui::Image::named(u"error"_qs);
    iconImageView_->setImage(ImageZR::tinted(icon, red).value_or(icon));
    // Required priorities hold the icon at its natural width, so the label takes the remaining
    // width and wraps its text there.
    iconImageView_->setContentHuggingPriority(1000, ui::LayoutAxis::Horizontal);
    iconImageView_->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Horizontal);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(red);
    titleLabel_->setFont(ui::Font::system(13));
    container_->addSubview(iconImageView_);
    container_->addSubview(titleLabel_);

    // Keeps the icon inside the container when it reaches lower than the text, while the label's
    // bottom sets the height otherwise: a label 32 high starts at 13 (15 - 2) and, with 9 below,
    // makes the container 54 high. Both are just below required, so they give way if the view is
    // held to a smaller height.
    auto iconBottom = iconImageView_->bottomAnchor().constraintLessThanOrEqualTo(
        container_->bottomAnchor(), -bottomSpacing);
    iconBottom->setPriority(999);
    auto labelBottom =
        titleLabel_->bottomAnchor().constraintEqualTo(container_->bottomAnchor(), -bottomSpacing);
    labelBottom->setPriority(999);
    ui::LayoutConstraint::activate({
        iconImageView_->leftAnchor().constraintEqualTo(container_->leftAnchor()),
        iconImageView_->topAnchor().constraintEqualTo(container_->topAnchor(), iconTop),
        iconBottom,
        titleLabel_->topAnchor().constraintEqualTo(iconImageView_->topAnchor(), -2),
        titleLabel_->leftAnchor().constraintEqualTo(iconImageView_->rightAnchor(), 5),
        titleLabel_->rightAnchor().constraintEqualTo(container_->rightAnchor()),
        labelBottom,
        heightAnchor().constraintGreaterThanOrEqualToConstant(leastHeight),
    });
}

void QuestionErrorView::show(const std::optional<QString>& message) {
    // Set before the check, so a second message only swaps the text and the edges are not added
    // twice.
    titleLabel_->setText(message.value_or(QString()));
    if (isShowingMessage())
        return;
    addSubview(container_);
    // Kept in a member because `hide` has to deactivate these same constraints.
    containerEdges_ = {
        container_->topAnchor().constraintEqualTo(topAnchor()),
        container_->leftAnchor().constraintEqualTo(leftAnchor()),
        container_->rightAnchor().constraintEqualTo(rightAnchor()),
        container_->bottomAnchor().constraintEqualTo(bottomAnchor()),
    };
    ui::LayoutConstraint::activate(containerEdges_);
}

void QuestionErrorView::hide() {
    if (!isShowingMessage())
        return;
    // Released while both views are still in one tree, then cleared so that the next `show` starts
    // from an empty list.
    ui::LayoutConstraint::deactivate(containerEdges_);
    containerEdges_.clear();
    container_->removeFromSuperview();
}

QuestionErrorView::~QuestionErrorView() {
    // Out of the view tree the container has no owner but this view.
    if (!isShowingMessage())
        delete container_;
}

} // namespace ferrolin
