#include "Views/Assistant/Landing/AssistantLandingQuickAccessView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/MainQueueScheduler.h"
#include "Views/Assistant/AssistantSuggestionButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"

#include <algorithm>

namespace ferrolin {

AssistantLandingQuickAccessView::AssistantLandingQuickAccessView()
    : scrollView_(new ui::ScrollView()), innerContainer_(new ui::View()),
      titleLabel_(new ui::Label()), descriptionLabel_(new ui::Label()),
      stackView_(new ui::StackView()), iconView_(new ui::ImageView()), iconLoad_(iconView_) {
    setBackgroundColor(ui::Color::clear());
    innerContainer_->setCornerRadius(7);
    innerContainer_->setBorderWidth(1);
    innerContainer_->setBorderColor(ColorPalette::assistantLandingViewBorderColor);
    innerContainer_->setBackgroundColor(ui::Color::white(1));
    innerContainer_->setClipsToBounds(true);
    titleLabel_->setFont(ui::Font::system(13));
    titleLabel_->setTextColor(ui::Color::fromPacked(0x8E8E93));
    descriptionLabel_->setFont(ui::Font::system(15));
    descriptionLabel_->setTextColor(ui::Color::fromPacked(0x333333));
    iconView_->setHidden(true);
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    stackView_->setAxis(ui::LayoutAxis::Horizontal);
    stackView_->setSpacing(8);
    // As long as its buttons, however many the bootstrap lists.
    stackView_->setPinsNaturalLengths(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setAlwaysBounceHorizontal(true);
    scrollView_->setContentInset(ui::EdgeInsets{0, initialLeftInset, 0, 0});
    addSubview(innerContainer_);
    for (ui::View* view :
         {static_cast<ui::View*>(iconView_), static_cast<ui::View*>(titleLabel_),
          static_cast<ui::View*>(descriptionLabel_), static_cast<ui::View*>(scrollView_)})
        innerContainer_->addSubview(view);
    scrollView_->addSubview(stackView_);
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
        scrollView_->leadingAnchor().constraintEqualTo(innerContainer_->leadingAnchor()),
        scrollView_->trailingAnchor().constraintEqualTo(innerContainer_->trailingAnchor()),
        scrollView_->bottomAnchor().constraintEqualTo(innerContainer_->bottomAnchor(), -16),
        scrollView_->heightAnchor().constraintEqualToConstant(40),
    });
}

void AssistantLandingQuickAccessView::configure(const AssistantLandingQuickAccessViewModel& model) {
    model_ = model;
    std::vector<ui::View*> buttons;
    for (size_t index = 0; index < model.buttons.size(); ++index) {
        ui::Button* button = AssistantSuggestionButton::make(
            int(index), model.buttons[index].buttonText.value_or(QString()), 14);
        const int tag = int(index);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, tag] { suggestionButtonTapped(tag); });
        buttons.push_back(button);
    }
    stackView_->addArrangedSubviews(buttons);
    titleLabel_->setText(model.titleText);
    descriptionLabel_->setText(model.descriptionText);
    layoutIfNeeded();
    // The row of buttons is as wide as the buttons and their spacing.
    QSizeF stackSize(0, 0);
    for (ui::View* button : stackView_->subviews()) {
        const QSizeF size = button->intrinsicContentSize();
        stackSize.rwidth() += size.width() + (stackSize.width() > 0 ? stackView_->spacing() : 0);
        stackSize.setHeight(std::max(stackSize.height(), size.height()));
    }
    stackView_->setFrame(QRectF(QPointF(0, 0), stackSize));
    scrollView_->setContentSize(stackSize);
    mainQueueScheduler()(0.1, boundTo(this, [this] { adjustScrollInset(); }));
    if (model.imageUrl) {
        iconLoad_.load(model.imageUrl, boundTo(this, [this](const std::optional<ui::Image>& image,
                                                            const QByteArray&) {
                           if (image)
                               iconView_->setHidden(false);
                       }));
    }
}

double AssistantLandingQuickAccessView::peekingInset(const std::vector<QRectF>& buttonFrames,
                                                     double edge, double inset) {
    for (size_t index = 0; index + 1 < buttonFrames.size(); ++index) {
        const QRectF& current = buttonFrames[index];
        const QRectF& next = buttonFrames[index + 1];
        if (current.x() + current.width() <= edge && next.x() >= edge)
            return std::max(minimumLeftInset, inset - (next.x() - edge + 30));
    }
    return inset;
}

void AssistantLandingQuickAccessView::adjustScrollInset() {
    std::vector<QRectF> frames;
    for (ui::View* button : stackView_->subviews())
        frames.push_back(stackView_->convertRectTo(button->frame(), innerContainer_));
    ui::EdgeInsets inset = scrollView_->contentInset();
    inset.left = peekingInset(frames, innerContainer_->frame().width(), inset.left);
    scrollView_->setContentInset(inset);
}

void AssistantLandingQuickAccessView::suggestionButtonTapped(int tag) {
    if (!model_ || tag < 0 || size_t(tag) >= model_->buttons.size())
        return;
    if (const auto delegate = delegate_.lock())
        delegate->quickAccessButtonTapped(model_->buttons[size_t(tag)]);
}

} // namespace ferrolin
