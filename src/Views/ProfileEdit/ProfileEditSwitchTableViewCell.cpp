/*
 * Adds a switch to the titled row and sets its first state; no change handler is attached here, so
 * the current value has to be read from the switch itself.
 */
#include "Views/ProfileEdit/ProfileEditSwitchTableViewCell.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ProfileEditSwitchTableViewCell::ProfileEditSwitchTableViewCell(ProfileField id,
                                                               const QString& title, bool isOn)
    : ProfileEditSettingTableViewCell(id, title), switcher_(new ui::Switch()) {
    ui::View* content = contentView();
    content->addSubview(switcher_);
    switcher_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The left separator inset is reused, negated, on the right, so the switch and the title keep
    // equal margins.
    ui::LayoutConstraint::activate({
        switcher_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        switcher_->rightAnchor().constraintEqualTo(content->rightAnchor(), -separatorInset().left),
    });
    switcher_->setOn(isOn);
}

} // namespace ferrolin
