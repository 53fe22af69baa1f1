/*
 * Shows one card of a results row in one of three shapes, fixed when the cell is made. The card
 * type selects the shape through kind, and the shape selects the reuse identifier, the size, the
 * label settings and the frames. Configuring a result card shows the placeholder and a spinner,
 * then starts a picture load that stops the spinner when it reports back. Reuse cancels that load
 * and clears the picture, so configure has to follow before the cell is shown again.
 */
#include "Views/Assistant/AssistantSearchResultItemCollectionViewCell.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/V360.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ferrolin {

AssistantSearchResultItemCollectionViewCell::AssistantSearchResultItemCollectionViewCell(Kind kind)
    : kind_(kind), imageView_(new ui::ImageView()), titleLabel_(new ui::Label()),
      descriptionLabel_(new ui::Label()),
      spinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White)),
      load_(imageView_) {
    setCornerRadius(14);
    setBorderWidth(1);
    setBorderColor(ColorPalette::concreteGrayColor);
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::white(1));
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    titleLabel_->setFont(ui::Font::system(13, ui::Font::Weight::Semibold));
    titleLabel_->setTextColor(ui::Color::fromPacked(0x333333));
    // Two lines need the taller title frame that layoutSubviews gives to the item shape; the
    // others have room for one.
    titleLabel_->setNumberOfLines(kind == Kind::item ? 2 : 1);
    titleLabel_->setTextAlignment(kind == Kind::item ? ui::TextAlignment::Left
                                                     : ui::TextAlignment::Center);
    // The view-all card is narrow and has one title line, so its text shrinks to fit instead of
    // being cut.
    if (kind == Kind::viewAll)
        titleLabel_->setAdjustsFontSizeToFitWidth(true);
    descriptionLabel_->setFont(ui::Font::system(11));
    descriptionLabel_->setTextColor(ui::Color::fromPacked(0x8E8E93));
    descriptionLabel_->setNumberOfLines(1);
    for (ui::View* view :
         {static_cast<ui::View*>(imageView_), static_cast<ui::View*>(titleLabel_),
          static_cast<ui::View*>(descriptionLabel_), static_cast<ui::View*>(spinner_)})
        contentView()->addSubview(view);
}

// Content and channel results share the item shape. They leave the switch by name rather than
// through a default, so a compiler can point out a new type that is not handled.
AssistantSearchResultItemCollectionViewCell::Kind
AssistantSearchResultItemCollectionViewCell::kind(AssistantSearchResultCellType type) {
    switch (type) {
    case AssistantSearchResultCellType::person:
        return Kind::profile;
    case AssistantSearchResultCellType::viewAll:
        return Kind::viewAll;
    case AssistantSearchResultCellType::content:
    case AssistantSearchResultCellType::channel:
        break;
    }
    return Kind::item;
}

QString AssistantSearchResultItemCollectionViewCell::reuseIdentifier(Kind kind) {
    switch (kind) {
    case Kind::item:
        break;
    case Kind::profile:
        return u"AssistantSearchResultProfileCollectionViewCell"_qs;
    case Kind::viewAll:
        return u"AssistantSearchResultViewAllCollectionViewCell"_qs;
    }
    return u"AssistantSearchResultItemCollectionViewCell"_qs;
}

// The height is 166 for every shape, so the cards of a row line up; only the width differs. The
// frames in layoutSubviews are worked out for these sizes.
QSizeF AssistantSearchResultItemCollectionViewCell::size(Kind kind) {
    switch (kind) {
    case Kind::item:
        break;
    case Kind::profile:
        return {100, 166};
    case Kind::viewAll:
        return {104, 166};
    }
    return {210, 166};
}

void AssistantSearchResultItemCollectionViewCell::configure(
    const AssistantSearchResultItemCollectionCellViewModel& viewModel) {
    if (kind_ == Kind::viewAll) {
        // The view-all card shows its own arrow and title, whatever the row says.
        imageView_->setBackgroundColor(ui::Color::clear());
        imageView_->setContentMode(ui::ContentMode::Center);
        // Set on every configure, because prepareForReuse clears the picture.
        imageView_->setImage(ui::Image::named(u"arrowRight"_qs));
        titleLabel_->setText(V360::assistantSearchViewAll());
        descriptionLabel_->setText(QString());
        return;
    }
    titleLabel_->setText(viewModel.title.value_or(QString()));
    descriptionLabel_->setText(viewModel.description.value_or(QString()));
    imageView_->setBackgroundColor(viewModel.backgroundColor);
    // The placeholder goes in before the load starts, so it can't overwrite a loaded picture.
    // Without one the view is emptied.
    imageView_->setImage(viewModel.placeHolderImage.value_or(ui::Image()));
    // Started before the load, so that even an immediate answer finds it running and stops it.
    spinner_->startAnimating();
    // The callback may run after the cell is gone. A QPointer turns null when its object is
    // destroyed, which the callback checks.
    QPointer<ui::ActivityIndicatorView> spinner = spinner_;
    load_.load(viewModel.imageUrl, [spinner](const std::optional<ui::Image>&, const QByteArray&) {
        if (spinner)
            spinner->stopAnimating();
    });
    viewModel_ = viewModel;
    setNeedsLayout();
}

void AssistantSearchResultItemCollectionViewCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    // Cancelled before the picture is cleared, as a picture arriving later would belong to the
    // previous card.
    load_.cancel();
    imageView_->setImage(ui::Image());
    // Stopped here rather than left to the callback of a load that has just been cancelled.
    spinner_->stopAnimating();
}

void AssistantSearchResultItemCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // A profile picture is square, so it is as high as the card is wide: 100 at the size given
    // above. Other pictures are 100 high whatever the width.
    const double pictureHeight = kind_ == Kind::profile ? bounds.width() : 100;
    imageView_->setFrame(kind_ == Kind::viewAll ? QRectF(0, 30, bounds.width(), 50)
                                                : QRectF(0, 0, bounds.width(), pictureHeight));
    spinner_->setCenter(imageView_->frame().center());
    // For an item the title runs from 108 to 142 and the description from 144 to 160, inside the
    // height of 166. A profile's title ends at 126 and its description at 144. The view-all arrow
    // area ends at 80, with its title from 96 to 114.
    const double textTop = kind_ == Kind::viewAll ? 96 : pictureHeight + 8;
    const double titleHeight = kind_ == Kind::item ? 34 : 18;
    titleLabel_->setFrame(QRectF(10, textTop, bounds.width() - 20, titleHeight));
    descriptionLabel_->setFrame(QRectF(10, textTop + titleHeight + 2, bounds.width() - 20, 16));
}

} // namespace ferrolin
