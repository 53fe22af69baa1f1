// The private-profile row of the profile edit form: a switch after the title, read when the
// member saves. It never takes the keyboard.
#pragma once

#include "Views/ProfileEdit/ProfileEditSettingTableViewCell.h"
#include "platform/ui/Switch.h"

namespace ferrolin {

class ProfileEditSwitchTableViewCell : public ProfileEditSettingTableViewCell {
    Q_OBJECT
public:
    ProfileEditSwitchTableViewCell(ProfileField id, const QString& title, bool isOn);

    ui::Switch* switcher() const { return switcher_; }
    bool canBecomeFirstResponder() const override { return false; }

private:
    QPointer<ui::Switch> switcher_;
};

} // namespace ferrolin
