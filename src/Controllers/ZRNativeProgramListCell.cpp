/*
 * Lays out a list row once, in the constructor, and leaves the program's text and colours to
 * configure, which sets the same title and arrow again each time the cell is used for another
 * program.
 */
#include "Controllers/ZRNativeProgramListCell.h"

#include "Extensions/FontZR.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ZRNativeProgramListCell::ZRNativeProgramListCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    programTitle_ = new ui::Label();
    programTitle_->setFont(FontZR::mediumZrFont(18));
    contentView()->addSubview(programTitle_);
    chevronButton_ = new ui::Button();
    chevronButton_->setTitle(u"\u203A"_qs);
    chevronButton_->titleLabel()->setFont(FontZR::zrFont(28));
    // The button is here for its look: with interaction off it takes no touches itself, so a tap
    // on the arrow is left to the row.
    chevronButton_->setUserInteractionEnabled(false);
    contentView()->addSubview(chevronButton_);
    // The title is pinned 18 points from the top and the bottom, so the content view's height
    // follows the font: a 22 point high title asks for 58.
    ui::LayoutConstraint::activate({
        programTitle_->leadingAnchor().constraintEqualTo(contentView()->leadingAnchor(), 20),
        programTitle_->trailingAnchor().constraintEqualTo(chevronButton_->leadingAnchor(), -8),
        programTitle_->topAnchor().constraintEqualTo(contentView()->topAnchor(), 18),
        programTitle_->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor(), -18),
        chevronButton_->trailingAnchor().constraintEqualTo(contentView()->trailingAnchor(), -16),
        chevronButton_->centerYAnchor().constraintEqualTo(contentView()->centerYAnchor()),
        chevronButton_->widthAnchor().constraintEqualToConstant(24),
    });
}

void ZRNativeProgramListCell::configure(const Program& program, const ui::Color& color) {
    programTitle_->setText(program.name.value_or(QString()));
    programTitle_->setTextColor(color);
    chevronButton_->setTintColor(color);
    chevronButton_->setTitleColor(color);
}

} // namespace ferrolin
