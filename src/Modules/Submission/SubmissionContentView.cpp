#include "Modules/Submission/SubmissionContentView.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {

void SubmissionContentView::styleCard(ui::View& card) {
    card.setCornerRadius(2);
    card.setBorderColor(ui::Color::rgb255(151, 151, 151).withAlpha(0.13));
    card.setBorderWidth(1.5);
}

SubmissionContentView::SubmissionContentView()
    : backgroundView_(new ui::View()), imageView_(new ui::ImageView()),
      indicator_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      titleLabel_(new ui::Label()), sizeLabel_(new ui::Label()),
      changeContentLabel_(new ui::Label()) {
    // The background goes in first so that the other views lie over it.
    for (ui::View* view :
         {static_cast<ui::View*>(backgroundView_), static_cast<ui::View*>(imageView_),
          static_cast<ui::View*>(indicator_), static_cast<ui::View*>(titleLabel_),
          static_cast<ui::View*>(sizeLabel_), static_cast<ui::View*>(changeContentLabel_)})
        addSubview(view);
    styleCard(*backgroundView_);
    imageView_->setBackgroundColor(ui::Color::rgb255(245, 245, 245));
    imageView_->setClipsToBounds(true);
    indicator_->setHidesWhenStopped(true);
    titleLabel_->setFont(ui::Font::system(14));
    sizeLabel_->setFont(ui::Font::system(13));
    sizeLabel_->setTextColor(ui::Color::white(0.55));
    changeContentLabel_->setTextColor(ColorPalette::systemButtonBlue);
    changeContentLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    changeContentLabel_->setTextAlignment(ui::TextAlignment::Right);
    changeContentLabel_->setUserInteractionEnabled(true);
    changeContentLabel_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
            // The callback is looked up at the tap, so it may be set or replaced after
            // construction.
            if (changeContentTapped)
                changeContentTapped();
        }));
}

void SubmissionContentView::layoutSubviews() {
    const QRectF card = bounds().adjusted(15, 8, -15, -8);
    backgroundView_->setFrame(card);
    // The lower 56 points are left for the texts: bounds of 375 by 240 give a card of 345 by 224
    // and a picture 168 high.
    const QRectF picture(card.left(), card.top(), card.width(), card.height() - 56);
    imageView_->setFrame(picture);
    indicator_->setFrame(QRectF(picture.center() - QPointF(10, 10), QSizeF(20, 20)));
    // The texts end 120 points before the card's right edge, exactly where the change label
    // begins, so a long title cannot run under it.
    titleLabel_->setFrame(QRectF(card.left() + 10, picture.bottom() + 8, card.width() - 130, 20));
    sizeLabel_->setFrame(QRectF(card.left() + 10, picture.bottom() + 28, card.width() - 130, 18));
    changeContentLabel_->setFrame(QRectF(card.right() - 120, picture.bottom() + 8, 110, 38));
}

SubmissionContentLoadingView::SubmissionContentLoadingView() : backgroundView_(new ui::View()) {
    addSubview(backgroundView_);
    SubmissionContentView::styleCard(*backgroundView_);
    backgroundView_->setBackgroundColor(ui::Color::rgb255(240, 240, 240));
}

void SubmissionContentLoadingView::layoutSubviews() {
    // The same inset as the content card, so swapping the two does not shift the outline.
    backgroundView_->setFrame(bounds().adjusted(15, 8, -15, -8));
}

} // namespace ferrolin
