// The biometric row's cell: a switch on the right that reports every change the member makes.
#pragma once

#include "Application/Settings/SettingsCell.h"
#include "platform/ui/Switch.h"

#include <functional>

namespace ferrolin {

class SettingsSwitchCell : public SettingsCell {
    Q_OBJECT
public:
    explicit SettingsSwitchCell(Style style = Style::Default, const QString& reuseIdentifier = {});
    ui::Switch* settingsSwitch() const { return settingsSwitch_; }
    /// Called with the cell on every change the member makes; replaced when the cell shows
    /// another row. Changes made in code call nothing.
    std::function<void(SettingsSwitchCell* cell)> switchUpdated;
    void switchValueChanged();

private:
    QPointer<ui::Switch> settingsSwitch_;
};

} // namespace ferrolin
