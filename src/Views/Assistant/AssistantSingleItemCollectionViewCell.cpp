/*
 * Draws a notification's subject as a bordered card and reports taps on it. Configure sets the
 * text at once, then takes one of three paths: no subject leaves the text alone, a colour without
 * a URL shows a swatch, and a URL starts a spinner and a load whose callback shows the picture.
 * The container is a control that receives the touches and drives the dim overlay.
 */
#include "Views/Assistant/AssistantSingleItemCollectionViewCell.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ViewZR.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ferrolin {

namespace {

constexpr double singleItemCornerRadius = 14;
constexpr int singleItemLeftCorners = ui::View::TopLeft | ui::View::BottomLeft;

} // namespace

AssistantSingleItemCollectionViewCell::AssistantSingleItemCollectionViewCell()
    : containerView_(new ui::Control()), contentLabel_(new ui::Label()),
      imageView_(new ui::ImageView()),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      overlayView_(new ui::View()), load_(imageView_) {
    containerView_->setCornerRadius(singleItemCornerRadius);
    containerView_->setBorderColor(ColorPalette::concreteGrayColor);
    containerView_->setBorderWidth(1);
    containerView_->setBackgroundColor(ui::Color::white(1));
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageView_->setHidden(true);
    // The picture, label and overlay refuse touches so that these reach the container, whose
    // actions handle the tap.
    imageView_->setUserInteractionEnabled(false);
    contentLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    contentLabel_->setTextColor(ui::Color::fromPacked(0x333333));
    contentLabel_->setNumberOfLines(2);
    contentLabel_->setUserInteractionEnabled(false);
    overlayView_->setCornerRadius(singleItemCornerRadius);
    overlayView_->setBackgroundColor(ui::Color(0, 0, 0, 0.1));
    overlayView_->setHidden(true);
    overlayView_->setUserInteractionEnabled(false);
    contentView()->addSubview(containerView_);
    // The overlay is added last so that it lies above the picture, the text and the spinner and
    // dims them all.
    for (ui::View* view :
         {static_cast<ui::View*>(imageView_), static_cast<ui::View*>(contentLabel_),
          static_cast<ui::View*>(loadingSpinner_), overlayView_})
        containerView_->addSubview(view);

    // Touch down shows the overlay, and each of the three ways a touch can end below hides it
    // again; leaving one out would keep the card dimmed.
    containerView_->addAction(ui::ControlEvent::TouchDown,
                              [this] { overlayView_->setHidden(false); });
    containerView_->addAction(ui::ControlEvent::TouchUpOutside,
                              [this] { overlayView_->setHidden(true); });
    containerView_->addAction(ui::ControlEvent::TouchCancel,
                              [this] { overlayView_->setHidden(true); });
    containerView_->addAction(ui::ControlEvent::TouchUpInside, [this] {
        overlayView_->setHidden(true);
        if (const auto delegate = delegate_.lock())
            delegate->singleItemTapped(viewModel_, this);
    });
}

void AssistantSingleItemCollectionViewCell::clearSubject() {
    load_.cancel();
    loadingSpinner_->stopAnimating();
    imageView_->setImage(ui::Image());
    imageView_->setBackgroundColor(ui::Color::clear());
    imageView_->setHidden(true);
    overlayView_->setHidden(true);
}

// The model is kept. If the next configure brings the same one, it skips its own clearing, which
// has then already been done here.
void AssistantSingleItemCollectionViewCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    clearSubject();
}

void AssistantSingleItemCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    const auto card =
        std::dynamic_pointer_cast<AssistantSingleItemCollectionCellViewModel>(viewModel);
    if (!card)
        return;
    // Pointers are compared, not contents: configuring again with the same model skips the
    // clearing, so a picture already in view is not wiped first.
    if (viewModel_ != viewModel)
        clearSubject();
    viewModel_ = viewModel;
    contentLabel_->setText(card->content.value_or(QString()));
    if (!card->subject)
        return;
    const AssistantSubject& subject = *card->subject;
    // After a clearing the image view is hidden, so with a URL this colour stays out of sight
    // until the picture is shown over it.
    if (subject.imageBackgroundColor)
        imageView_->setBackgroundColor(*subject.imageBackgroundColor);
    if (!subject.imageUrl) {
        if (subject.imageBackgroundColor) {
            imageView_->setImage(ui::Image());
            imageView_->setHidden(false);
            ViewZR::roundCorners(*imageView_, singleItemCornerRadius, singleItemLeftCorners);
        }
        return;
    }
    loadingSpinner_->startAnimating();
    // The guarded pointer becomes null when the cell is destroyed, so a callback arriving later
    // returns without touching it.
    QPointer<AssistantSingleItemCollectionViewCell> self = this;
    load_.load(
        subject.imageUrl,
        [self](const std::optional<ui::Image>& image, const QByteArray&) {
            if (!self)
                return;
            if (image)
                self->showImage(*image);
            // The spinner stops whether or not a picture came.
            self->loadingSpinner_->stopAnimating();
        },
        false);
}

void AssistantSingleItemCollectionViewCell::showImage(const ui::Image& image) {
    ViewZR::roundCorners(*imageView_, singleItemCornerRadius, singleItemLeftCorners);
    imageView_->setImage(image);
    imageView_->setHidden(false);
}

void AssistantSingleItemCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The 82 points taken off are 66 on the left and 16 on the right. In a cell 375 by 74 the card
    // is 293 wide, the picture 74 square, and the text starts at 86 and is 195 wide and 58 high.
    // The lower bound of zero keeps a narrow cell from giving negative widths.
    containerView_->setFrame(QRectF(66, 0, std::max(0.0, bounds.width() - 82), bounds.height()));
    const double side = containerView_->bounds().height();
    imageView_->setFrame(QRectF(0, 0, side, side));
    loadingSpinner_->setCenter(imageView_->frame().center());
    overlayView_->setFrame(containerView_->bounds());
    const double textX = side + 12;
    contentLabel_->setFrame(
        QRectF(textX, 8, std::max(0.0, containerView_->bounds().width() - textX - 12), side - 16));
}

} // namespace ferrolin
