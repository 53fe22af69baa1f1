// The cell of a settings row: the row's text on the left. The switch and push rows add their
// control on the right (SettingsSwitchCell, SettingsNotificationCell).
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace ferrolin {

class SettingsCell : public ui::TableViewCell {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double margin = 16;
    };
    explicit SettingsCell(Style style = Style::Default, const QString& reuseIdentifier = {});
    ui::Label* settingsLabel() const { return settingsLabel_; }

protected:
    /// Puts `view` at the trailing edge of the content, centred vertically.
    void placeTrailing(ui::View* view);

private:
    QPointer<ui::Label> settingsLabel_;
};

} // namespace ferrolin
