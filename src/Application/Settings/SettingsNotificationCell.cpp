/*
 * Adds a grey text indicator to the settings cell and switches it between two localized texts.
 */
#include "Application/Settings/SettingsNotificationCell.h"

#include "Extensions/Localizable.h"

namespace ferrolin {

SettingsNotificationCell::SettingsNotificationCell(Style style, const QString& reuseIdentifier)
    : SettingsCell(style, reuseIdentifier), indicatorLabel_(new ui::Label()) {
    indicatorLabel_->setFont(ui::Font::system(16));
    indicatorLabel_->setTextColor(ui::Color::white(0.56));
    placeTrailing(indicatorLabel_);
}

// The constructor sets no text, so the indicator stays blank until this is called, which must
// happen whenever the cell is shown.
void SettingsNotificationCell::updateIndicator(bool authorized) {
    indicatorLabel_->setText(authorized ? Localizable::pushNotificationCellOn()
                                        : Localizable::pushNotificationCellOff());
}

} // namespace ferrolin
