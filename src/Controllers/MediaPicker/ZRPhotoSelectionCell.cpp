/*
 * Builds a grid cell from a thumbnail, a length label and a selection outline made on first use.
 * configure fills the first two and ends in updateSelection, which colours the outline from
 * selected_. Because setSelected only stores the flag, a change shows once updateSelection or
 * configure runs after it.
 */
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"

#include "platform/ui/Font.h"

#include <cmath>

namespace ferrolin {

namespace {

constexpr double frameWidth = 4;

} // namespace

ZRPhotoSelectionCell::ZRPhotoSelectionCell(const QRectF& frame) : ui::CollectionViewCell(frame) {
    photoImageView_ = new ui::ImageView();
    photoImageView_->setCornerRadius(3);
    photoImageView_->setBackgroundColor(ui::Color::white(0.92));
    durationLabel_ = new ui::Label();
    durationLabel_->setFont(ui::Font::system(12, ui::Font::Weight::Semibold));
    durationLabel_->setTextColor(ui::Color::whiteColor());
    durationLabel_->setTextAlignment(ui::TextAlignment::Right);
    durationLabel_->setHidden(true);
    contentView()->addSubview(photoImageView_);
    contentView()->addSubview(durationLabel_);
}

QString ZRPhotoSelectionCell::formattedDuration(double duration) {
    // Both parts are cut, not rounded: 125.9 gives 2:05 and 3725 gives 62:05. Only when both are
    // zero, as for 0.4, is the second raised to 1.
    auto minutes = qint64(std::trunc(duration / 60));
    auto seconds = qint64(std::trunc(std::fmod(duration, 60)));
    if (minutes == 0 && seconds == 0)
        seconds = 1;
    return QString::number(minutes) + QStringLiteral(":%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

void ZRPhotoSelectionCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    photoImageView_->setFrame(bounds);
    durationLabel_->setFrame(QRectF(6, bounds.height() - 22, bounds.width() - 12, 18));
    // The frame may have been made before the grid gave the cell its size.
    if (selectLayer_)
        selectLayer_->setFrame(frameRect());
}

// A cell of 100 by 100 gives a rectangle at (-4, -4) that is 108 by 108.
QRectF ZRPhotoSelectionCell::frameRect() const {
    return QRectF(QPointF(0, 0), frame().size())
        .adjusted(-frameWidth, -frameWidth, frameWidth, frameWidth);
}

void ZRPhotoSelectionCell::configure(const std::optional<ui::Image>& image, double duration) {
    // The outline lies outside the cell's bounds and would be cut off by clipping, while the image
    // needs clipping to follow its rounded corners.
    setClipsToBounds(false);
    photoImageView_->setClipsToBounds(true);
    photoImageView_->setImage(image.value_or(ui::Image()));
    durationLabel_->setText(formattedDuration(duration));
    // Hidden for zero, since the formatted text would otherwise claim 0:01 for a still photo.
    durationLabel_->setHidden(duration == 0);
    updateSelection();
}

ui::View* ZRPhotoSelectionCell::selectLayer() {
    if (!selectLayer_) {
        selectLayer_ = new ui::View(frameRect());
        selectLayer_->setBorderWidth(frameWidth);
        selectLayer_->setCornerRadius(frameWidth);
        selectLayer_->setBorderColor(selected_ ? highlightColor : ui::Color::clear());
        selectLayer_->setBackgroundColor(ui::Color::clear());
        selectLayer_->setUserInteractionEnabled(false);
        addSubview(selectLayer_);
    }
    return selectLayer_;
}

void ZRPhotoSelectionCell::updateSelection() {
    selectLayer()->setBorderColor(selected_ ? highlightColor : ui::Color::clear());
}

} // namespace ferrolin
