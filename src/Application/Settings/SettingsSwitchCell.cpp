/*
 * Adds a switch to the settings cell and forwards its value changes to a replaceable callback.
 */
#include "Application/Settings/SettingsSwitchCell.h"

#include "Extensions/BoundToContext.h"

namespace ferrolin {

SettingsSwitchCell::SettingsSwitchCell(Style style, const QString& reuseIdentifier)
    : SettingsCell(style, reuseIdentifier), settingsSwitch_(new ui::Switch()) {
    placeTrailing(settingsSwitch_);
    settingsSwitch_->addAction(ui::ControlEvent::ValueChanged,
                               boundTo(this, [this] { switchValueChanged(); }));
}

void SettingsSwitchCell::switchValueChanged() {
    // Until a row sets the callback, a change is dropped; calling an empty std::function would
    // throw.
    if (switchUpdated)
        switchUpdated(this);
}

} // namespace ferrolin
