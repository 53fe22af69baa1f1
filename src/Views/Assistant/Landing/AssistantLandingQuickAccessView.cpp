/*
 * Lays out a fixed-height card with an icon, two labels and a sideways row of buttons, and fills
 * it from a model. The configure step keeps a copy of that model, hands the button titles to the
 * row, and schedules a later pass that measures the laid-out buttons and may shrink the row's left
 * inset. A tap comes back from the row as a tag, which is looked up in the kept model and passed
 * to the delegate. Titles and buttons must therefore stay in the same order.
 */
#include "Views/Assistant/Landing/AssistantLandingQuickAccessView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/MainQueueScheduler.h"
#include "Views/Assistant/AssistantSuggestionRowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace ferrolin {

// The icon load is built from the icon view, so that view must be declared before it in the class.
// The labels start 70 points in, the same as the row's initial inset, so the first button lines up
// with the title; the icon ends at 16 + 40 = 56.
AssistantLandingQuickAccessView::AssistantLandingQuickAccessView()
    : rowView_(new AssistantSuggestionRowView(14)), innerContainer_(new ui::View()),
      titleLabel_(new ui::Label()), descriptionLabel_(new ui::Label()),
      iconView_(new ui::ImageView()), iconLoad_(iconView_) {
    setBackgroundColor(ui::Color::clear());
    innerContainer_->setCornerRadius(7);
    innerContainer_->setBorderWidth(1);
    innerContainer_->setBorderColor(ColorPalette::assistantLandingViewBorderColor);
    innerContainer_->setBackgroundColor(ui::Color::white(1));
    // The button row spans the whole width of the container, so clipping is what cuts its buttons
    // off at the card's rounded edge.
    innerContainer_->setClipsToBounds(true);
    titleLabel_->setFont(ui::Font::system(13));
    titleLabel_->setTextColor(ui::Color::fromPacked(0x8E8E93));
    descriptionLabel_->setFont(ui::Font::system(15));
    descriptionLabel_->setTextColor(ui::Color::fromPacked(0x333333));
    iconView_->setHidden(true);
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    rowView_->setShowsHorizontalScrollIndicator(false);
    rowView_->setAlwaysBounceHorizontal(true);
    rowView_->setContentInset(ui::EdgeInsets{0, initialLeftInset, 0, 0});
    // The row starts at its inset, under the title, not at the card's edge.
    rowView_->setContentOffset(QPointF(-initialLeftInset, 0));
    rowView_->onTap = [this](int tag) { suggestionButtonTapped(tag); };
    addSubview(innerContainer_);
    for (ui::View* view :
         {static_cast<ui::View*>(iconView_), static_cast<ui::View*>(titleLabel_),
          static_cast<ui::View*>(descriptionLabel_), static_cast<ui::View*>(rowView_)})
        innerContainer_->addSubview(view);
    ui::LayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(150),
        innerContainer_->topAnchor().constraintEqualTo(topAnchor()),
        innerContainer_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        innerContainer_->leadingAnchor().constraintEqualTo(leadingAnchor(), 16),
        innerContainer_->trailingAnchor().constraintEqualTo(trailingAnchor(), -16),
        iconView_->leadingAnchor().constraintEqualTo(innerContainer_->leadingAnchor(), 16),
        iconView_->topAnchor().constraintEqualTo(innerContainer_->topAnchor(), 16),
        iconView_->widthAnchor().constraintEqualToConstant(40),
        iconView_->heightAnchor().constraintEqualToConstant(40),
        titleLabel_->leadingAnchor().constraintEqualTo(innerContainer_->leadingAnchor(), 70),
        titleLabel_->trailingAnchor().constraintEqualTo(innerContainer_->trailingAnchor(), -16),
        titleLabel_->topAnchor().constraintEqualTo(innerContainer_->topAnchor(), 16),
        descriptionLabel_->leadingAnchor().constraintEqualTo(titleLabel_->leadingAnchor()),
        descriptionLabel_->trailingAnchor().constraintEqualTo(titleLabel_->trailingAnchor()),
        descriptionLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 4),
        rowView_->leadingAnchor().constraintEqualTo(innerContainer_->leadingAnchor()),
        rowView_->trailingAnchor().constraintEqualTo(innerContainer_->trailingAnchor()),
        rowView_->bottomAnchor().constraintEqualTo(innerContainer_->bottomAnchor(), -16),
        rowView_->heightAnchor().constraintEqualToConstant(40),
    });
}

void AssistantLandingQuickAccessView::configure(const AssistantLandingQuickAccessViewModel& model) {
    model_ = model;
    std::vector<QString> titles;
    titles.reserve(model.buttons.size());
    // A button without text still gets an empty title. Skipping it would shift the later tags away
    // from their places in the model's buttons.
    for (const AssistantLandingQuickAccessButton& button : model.buttons)
        titles.push_back(button.buttonText.value_or(QString()));
    titleLabel_->setText(model.titleText);
    descriptionLabel_->setText(model.descriptionText);
    layoutIfNeeded();
    rowView_->setTitles(titles);
    // The adjustment reads the buttons' frames, so it runs after a short delay instead of straight
    // after the titles are set.
    mainQueueScheduler()(0.1, boundTo(this, [this] { adjustScrollInset(); }));
    if (model.imageUrl) {
        iconLoad_.load(model.imageUrl, boundTo(this, [this](const std::optional<ui::Image>& image,
                                                            const QByteArray&) {
                           if (image)
                               iconView_->setHidden(false);
                       }));
    }
}

ui::ScrollView* AssistantLandingQuickAccessView::scrollView() const {
    return rowView_;
}

// Looks for the first gap between neighbours that contains the edge. With edge 343, inset 70, one
// button ending at 340 and the next starting at 351, the result is 70 - (351 - 343 + 30) = 32,
// which moves the next button to 313, 30 points inside. Were the next one at 373, the sum would
// give 10, so the minimum of 16 is returned.
double AssistantLandingQuickAccessView::peekingInset(const std::vector<QRectF>& buttonFrames,
                                                     double edge, double inset) {
    // Adding 1 to the index, not subtracting from the size, keeps an empty list from wrapping
    // around. With fewer than two buttons the inset comes back unchanged.
    for (size_t index = 0; index + 1 < buttonFrames.size(); ++index) {
        const QRectF& current = buttonFrames[index];
        const QRectF& next = buttonFrames[index + 1];
        // A button that crosses the edge fails both tests as part of a pair: it is already partly
        // visible, so nothing needs to move.
        if (current.x() + current.width() <= edge && next.x() >= edge)
            return std::max(minimumLeftInset, inset - (next.x() - edge + 30));
    }
    return inset;
}

void AssistantLandingQuickAccessView::adjustScrollInset() {
    std::vector<QRectF> frames;
    frames.reserve(rowView_->buttonFrames().size());
    for (const QRectF& frame : rowView_->buttonFrames())
        frames.push_back(rowView_->convertRectTo(frame, innerContainer_));
    ui::EdgeInsets inset = rowView_->contentInset();
    // Must be read before the inset is overwritten below, because a resting row's offset is the
    // negative of its old left inset.
    const bool atStart = rowView_->contentOffset().x() == -inset.left;
    inset.left = peekingInset(frames, innerContainer_->frame().width(), inset.left);
    rowView_->setContentInset(inset);
    // A row still at its start moves with its inset, so that the next button peeks in.
    if (atStart)
        rowView_->setContentOffset(QPointF(-inset.left, rowView_->contentOffset().y()));
}

// The tag is an index into the kept model's buttons. The negative check comes before the cast,
// which would otherwise turn -1 into a huge index. Nothing is reported before the first configure
// or once the delegate is gone.
void AssistantLandingQuickAccessView::suggestionButtonTapped(int tag) {
    if (!model_ || tag < 0 || size_t(tag) >= model_->buttons.size())
        return;
    if (const auto delegate = delegate_.lock())
        delegate->quickAccessButtonTapped(model_->buttons[size_t(tag)]);
}

} // namespace ferrolin
