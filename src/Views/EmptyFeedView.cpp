/*
 * Stacks a picture, a title and a subtitle inside one container and fills them from a config. The
 * constructor and setConfig both store the config and then hand it to configure, which does the
 * showing.
 */
#include "Views/EmptyFeedView.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

EmptyFeedView::EmptyFeedView(const EmptyFeedViewConfig& config)
    : containerView_(new ui::View()), titleLabel_(makeTitleLabel()),
      subTitleLabel_(makeSubTitleLabel()), imageView_(new ui::ImageView()), config_(config) {
    imageView_->setClipsToBounds(true);
    addSubview(containerView_);
    containerView_->addSubview(imageView_);
    containerView_->addSubview(titleLabel_);
    containerView_->addSubview(subTitleLabel_);
    // The container has no height of its own: the chain from the picture's top to the subtitle's
    // bottom gives it one. A picture 100 high, a title of 22 and a subtitle of 17 make 100 + 15 +
    // 22 + 5 + 17 = 159 points, and that block is centred.
    ui::LayoutConstraint::activate({
        containerView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        containerView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        containerView_->widthAnchor().constraintEqualTo(widthAnchor()),
        imageView_->centerXAnchor().constraintEqualTo(containerView_->centerXAnchor()),
        imageView_->topAnchor().constraintEqualTo(containerView_->topAnchor()),
        titleLabel_->topAnchor().constraintEqualTo(imageView_->bottomAnchor(), 15),
        titleLabel_->leadingAnchor().constraintEqualTo(containerView_->leadingAnchor()),
        titleLabel_->trailingAnchor().constraintEqualTo(containerView_->trailingAnchor()),
        subTitleLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 5),
        subTitleLabel_->leadingAnchor().constraintEqualTo(containerView_->leadingAnchor()),
        subTitleLabel_->trailingAnchor().constraintEqualTo(containerView_->trailingAnchor()),
        subTitleLabel_->bottomAnchor().constraintEqualTo(containerView_->bottomAnchor()),
    });
    configure(config_);
}

void EmptyFeedView::setConfig(const EmptyFeedViewConfig& config) {
    config_ = config;
    configure(config_);
}

// Called directly, this changes what is seen while config() goes on returning the stored value, so
// the two can differ until the next setConfig.
void EmptyFeedView::configure(const EmptyFeedViewConfig& config) {
    titleLabel_->setText(config.title);
    subTitleLabel_->setText(config.subTitle);
    imageView_->setImage(config.image);
}

// Static because it runs in the constructor's initialiser list, before the other members are set,
// and needs nothing from the object.
ui::Label* EmptyFeedView::makeTitleLabel() {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(18, ui::Font::Weight::Medium));
    label->setTextColor(ui::Color::black());
    label->setNumberOfLines(1);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

ui::Label* EmptyFeedView::makeSubTitleLabel() {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(14));
    label->setTextColor(ui::Color::black().withAlpha(0.6));
    label->setNumberOfLines(1);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

} // namespace ferrolin
