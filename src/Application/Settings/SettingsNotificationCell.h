// The push row's cell: an ON / OFF indicator on the right.
#pragma once

#include "Application/Settings/SettingsCell.h"

namespace ferrolin {

class SettingsNotificationCell : public SettingsCell {
    Q_OBJECT
public:
    explicit SettingsNotificationCell(Style style = Style::Default,
                                      const QString& reuseIdentifier = {});
    ui::Label* indicatorLabel() const { return indicatorLabel_; }
    /// "ON" only when notifications are authorised, else "OFF".
    void updateIndicator(bool authorized);

private:
    QPointer<ui::Label> indicatorLabel_;
};

} // namespace ferrolin
