/*
 * Fills the space beside the title with a text field and passes the row's focus and return events
 * between the form and that field. The return key and the bar's Next button both end in the
 * delegate's `textFieldShouldReturn`, while Done only ends editing. The delegate is held weakly
 * and locked for each use, so a row may outlive its owner. The position given to `setIndexPath`
 * decides the return key, so it has to be set again when the row moves.
 */
#include "Views/ProfileEdit/ProfileEditTextFieldTableViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Views/ProfileEdit/NextResetInputAccessoryView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// Does the layout and the return handling for both constructors; the public one delegates here
// first, so the field exists when it sets the text and keyboard.
ProfileEditTextFieldTableViewCell::ProfileEditTextFieldTableViewCell(ProfileField id,
                                                                     const QString& title)
    : ProfileEditSettingTableViewCell(id, title), textField_(new ui::TextField()) {
    textField_->setTextAlignment(ui::TextAlignment::Right);
    ui::View* content = contentView();
    content->addSubview(textField_);
    textField_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        textField_->topAnchor().constraintEqualTo(content->topAnchor()),
        textField_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        textField_->leftAnchor().constraintEqualTo(titleLabel()->rightAnchor()),
        textField_->rightAnchor().constraintEqualTo(content->rightAnchor(), -separatorInset().left),
    });
    // The locked pointer keeps the delegate alive during the call. With no delegate left the
    // answer is true.
    textField_->shouldReturn = [this] {
        const std::shared_ptr<Delegate> owner = delegate();
        return owner ? owner->textFieldShouldReturn(textField_) : true;
    };
}

ProfileEditTextFieldTableViewCell::ProfileEditTextFieldTableViewCell(
    ProfileField id, const QString& title, const std::optional<QString>& value, bool enabled,
    ui::KeyboardType keyboardType)
    : ProfileEditTextFieldTableViewCell(id, title) {
    // A missing value and an empty one look the same in the field.
    textField_->setText(value.value_or(QString()));
    if (!enabled) {
        const ui::Color grey = ui::Color::white(0.5);
        titleLabel()->setTextColor(grey);
        textField_->setTextColor(grey);
        textField_->setEnabled(false);
    }
    textField_->setKeyboardType(keyboardType);
    // These keyboards have no return key: the bar brings Next and Done.
    if (keyboardType == ui::KeyboardType::NumberPad || keyboardType == ui::KeyboardType::PhonePad)
        textField_->setInputAccessoryView(nextInputAccessoryView());
}

// Made at the first request and reused after that. The row is its parent and deletes it; should
// the bar be deleted earlier, the guarded pointer turns null and the next call makes a new one.
NextResetInputAccessoryView* ProfileEditTextFieldTableViewCell::nextInputAccessoryView() {
    if (!nextInputAccessoryView_) {
        nextInputAccessoryView_ =
            new NextResetInputAccessoryView(boundTo(this, [this] { nextButtonTapped(); }), nullptr,
                                            boundTo(this, [this] { doneButtonTapped(); }));
        // Kept hidden with the row until the field edits; the window then shows it.
        nextInputAccessoryView_->setParent(this);
        nextInputAccessoryView_->setHidden(true);
    }
    return nextInputAccessoryView_;
}

void ProfileEditTextFieldTableViewCell::setIndexPath(
    const std::optional<ui::IndexPath>& indexPath) {
    ProfileEditSettingTableViewCell::setIndexPath(indexPath);
    // A row without a position compares unequal to the last one and gets Next, as does section 2,
    // row 0; only section 2, row 1 gets Done.
    textField_->setReturnKeyType(indexPath == Constants::lastFieldIndexPath
                                     ? ui::ReturnKeyType::Done
                                     : ui::ReturnKeyType::Next);
}

bool ProfileEditTextFieldTableViewCell::canBecomeFirstResponder() const {
    return textField_->canBecomeFirstResponder();
}

// Focus given to the row goes to its field, so the form can move from row to row without knowing
// the field inside.
bool ProfileEditTextFieldTableViewCell::becomeFirstResponder() {
    return textField_->becomeFirstResponder();
}

// Takes the same path as the return key, but without a delegate it does nothing and the field
// keeps the focus.
void ProfileEditTextFieldTableViewCell::nextButtonTapped() {
    if (const std::shared_ptr<Delegate> owner = delegate())
        owner->textFieldShouldReturn(textField_);
}

void ProfileEditTextFieldTableViewCell::doneButtonTapped() {
    textField_->resignFirstResponder();
}

} // namespace ferrolin
