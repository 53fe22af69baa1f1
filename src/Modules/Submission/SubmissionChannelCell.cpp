/*
 * Draws a row's round mark as an image and shows it beside a name, both centred vertically in the
 * cell.
 */
#include "Modules/Submission/SubmissionChannelCell.h"

#include "platform/ui/LayoutConstraint.h"

#include <QPainter>

namespace ferrolin {

namespace {

/// A thin grey circle, filled with a check mark when `checked`.
ui::Image circleImage(bool checked) {
    // The 23-point circle sits 1 point inside the 25-point image, so its 1-point outline, reaching
    // from 0.5 to 24.5, is not cut off at the edges.
    return ui::Image::drawn(QSizeF(25, 25), [checked](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(170, 170, 170), 1));
        painter.setBrush(checked ? QColor(68, 138, 255) : QColor(Qt::transparent));
        painter.drawEllipse(QRectF(1, 1, 23, 23));
        if (checked) {
            painter.setPen(QPen(Qt::white, 2));
            painter.drawPolyline(QPolygonF({{7, 13}, {11, 17}, {18, 9}}));
        }
    });
}

} // namespace

SubmissionChannelCell::SubmissionChannelCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier), mark_(new ui::ImageView()),
      nameLabel_(new ui::Label()) {
    contentView()->addSubview(mark_);
    contentView()->addSubview(nameLabel_);
    nameLabel_->setFont(ui::Font::system(12));
    ui::View* content = contentView();
    // The mark spans 15 to 40 from the left, so a name starting at 52 leaves a gap of 12.
    ui::LayoutConstraint::activate({
        mark_->leftAnchor().constraintEqualTo(content->leftAnchor(), 15),
        mark_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        mark_->widthAnchor().constraintEqualToConstant(25),
        mark_->heightAnchor().constraintEqualToConstant(25),
        nameLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), 52),
        nameLabel_->rightAnchor().constraintEqualTo(content->rightAnchor(), -8),
        nameLabel_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
    });
}

// Sets the name, flag and image on every call, checked or not, so a reused cell keeps nothing from
// its former row.
void SubmissionChannelCell::configure(const QString& name, bool checked) {
    nameLabel_->setText(name);
    checked_ = checked;
    mark_->setImage(circleImage(checked));
}

} // namespace ferrolin
