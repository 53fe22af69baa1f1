/*
 * Builds the fixed closing row of the list once, in its constructor, with a drawn icon and a
 * localised label. It borrows the corner radius and the layout of ProgramTableViewCell, so both
 * kinds of row line up.
 */
#include "Modules/Multitenant/ProgramsList/FindOtherTeamTableViewCell.h"

#include "Extensions/FontZR.h"
#include "Extensions/V340.h"
#include "Modules/Multitenant/ProgramsList/ProgramTableViewCell.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPainter>

namespace ferrolin {

namespace {

/// A magnifier, the icon of the "Find Other Community" row.
ui::Image findOtherTeamIcon() {
    return ui::Image::drawn(QSizeF(44, 44), [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(59, 68, 138), 2.2, Qt::SolidLine, Qt::RoundCap));
        // The circle has radius 7 around (20, 20). The handle starts at (25, 25), about 7.07 from
        // that centre, so it just meets the rim.
        painter.drawEllipse(QPointF(20, 20), 7, 7);
        painter.drawLine(QPointF(25, 25), QPointF(31, 31));
    });
}

} // namespace

FindOtherTeamTableViewCell::FindOtherTeamTableViewCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    iconImageView_ = new ui::ImageView(findOtherTeamIcon());
    iconImageView_->setBorderColor(ui::Color::rgb255(59, 68, 138, 0.5));
    iconImageView_->setBorderWidth(0.5);
    iconImageView_->setCornerRadius(ProgramTableViewCell::iconCornerRadius);
    contentView()->addSubview(iconImageView_);
    headerLabel_ = new ui::Label();
    headerLabel_->setFont(FontZR::semiBoldZrFont(17));
    headerLabel_->setText(V340::programsListFooter());
    contentView()->addSubview(headerLabel_);
    // Passing nullptr as the subtitle makes layoutRow centre the label on the icon.
    ProgramTableViewCell::layoutRow(contentView(), iconImageView_, headerLabel_, nullptr);
}

} // namespace ferrolin
