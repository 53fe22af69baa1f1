/*
 * Lays out a fixed block of picture, texts and button in the middle of the view, and passes a tap
 * on the button to a delegate. The contents are given once, at construction; the promotion button
 * picks its own title from the session at that same moment.
 */
#include "Views/Explore/InactiveView.h"

#include "Extensions/ColorPalette.h"
#include "Views/Explore/InactiveUserPromotionButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

InactiveView::InactiveView(const ui::Image& image, const QString& title, const QString& subtitle,
                           const QRectF& frame)
    : ui::View(frame), imageView_(new ui::ImageView()), titleLabel_(new ui::Label()),
      subtitleLabel_(new ui::Label()), promotionButton_(new InactiveUserPromotionButton(false)) {
    imageView_->setBackgroundColor(ui::Color::clear());
    imageView_->setContentMode(ui::ContentMode::Top);
    titleLabel_->setFont(ui::Font::boldSystem(18));
    titleLabel_->setTextColor(ui::Color::black());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(2);
    subtitleLabel_->setFont(ui::Font::system(13));
    subtitleLabel_->setTextColor(ui::Color::white(0.5));
    subtitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    subtitleLabel_->setNumberOfLines(3);
    setBackgroundColor(ColorPalette::backgroundGray);

    // The block starts at the frame's width, and the constraints below then tie it to the view's
    // edges, so it follows later changes of width.
    auto* container = new ui::View(QRectF(0, 0, frame.width(), containerHeight));
    container->setBackgroundColor(ui::Color::clear());
    addSubview(container);
    imageView_->setImage(image);
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
    container->addSubview(imageView_);
    container->addSubview(titleLabel_);
    container->addSubview(subtitleLabel_);
    container->addSubview(promotionButton_);
    const double side = leadingTrailingSpace;
    // With both texts at their least height of 30, the picture takes 0 to 100, the title 110 to
    // 140, the subtitle 145 to 175 and the button 195 to 240. That leaves 60 of the block's 300
    // for longer texts; beyond that the button would pass the block's lower edge.
    ui::LayoutConstraint::activate({
        container->leadingAnchor().constraintEqualTo(leadingAnchor()),
        container->trailingAnchor().constraintEqualTo(trailingAnchor()),
        container->heightAnchor().constraintEqualToConstant(containerHeight),
        container->centerYAnchor().constraintEqualTo(centerYAnchor()),
        imageView_->heightAnchor().constraintEqualToConstant(100),
        imageView_->widthAnchor().constraintEqualToConstant(220),
        imageView_->topAnchor().constraintEqualTo(container->topAnchor()),
        imageView_->centerXAnchor().constraintEqualTo(container->centerXAnchor()),
        titleLabel_->leadingAnchor().constraintEqualTo(container->leadingAnchor(), side),
        titleLabel_->trailingAnchor().constraintEqualTo(container->trailingAnchor(), -side),
        titleLabel_->heightAnchor().constraintGreaterThanOrEqualToConstant(30),
        titleLabel_->topAnchor().constraintEqualTo(imageView_->bottomAnchor(), 10),
        subtitleLabel_->leadingAnchor().constraintEqualTo(container->leadingAnchor(), side),
        subtitleLabel_->trailingAnchor().constraintEqualTo(container->trailingAnchor(), -side),
        subtitleLabel_->heightAnchor().constraintGreaterThanOrEqualToConstant(30),
        subtitleLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 5),
        promotionButton_->leadingAnchor().constraintEqualTo(container->leadingAnchor(), side),
        promotionButton_->trailingAnchor().constraintEqualTo(container->trailingAnchor(), -side),
        promotionButton_->topAnchor().constraintEqualTo(subtitleLabel_->bottomAnchor(), 20),
        promotionButton_->heightAnchor().constraintEqualToConstant(45),
    });
    // The promotion button registers this on its inner button, which is the view that receives the
    // touch.
    promotionButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [this] { didTapPromotionButton(); });
}

// The delegate is held weakly and locked for the length of the call. Without a living delegate the
// tap does nothing.
void InactiveView::didTapPromotionButton() {
    if (const auto delegate = delegate_.lock())
        delegate->didTapPromotionButton();
}

} // namespace ferrolin
