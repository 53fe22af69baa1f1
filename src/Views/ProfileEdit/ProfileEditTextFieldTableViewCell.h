// A text row of the profile edit form: a right-aligned text field after the title. Its return
// key is Done on the last text row of the form (section 2, row 1) and Next elsewhere; a keyboard
// without a return key (number and phone pads) gets the Next / Done bar instead. Return and Next
// go to the row's delegate, which moves the focus on.
#pragma once

#include "Views/ProfileEdit/NextResetInputAccessoryView.h"
#include "Views/ProfileEdit/ProfileEditSettingTableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>

namespace ferrolin {

class ProfileEditTextFieldTableViewCell : public ProfileEditSettingTableViewCell {
    Q_OBJECT
public:
    /// The owner of a row's text field (the edit screen).
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// Return, or the bar's Next, in `textField`; the answer is ignored by the bar.
        virtual bool textFieldShouldReturn(ui::TextField* textField) = 0;
    };
    struct Constants {
        static constexpr ui::IndexPath lastFieldIndexPath{2, 1};
    };

    ProfileEditTextFieldTableViewCell(ProfileField id, const QString& title,
                                      const std::optional<QString>& value, bool enabled,
                                      ui::KeyboardType keyboardType);

    std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<Delegate>& delegate) { delegate_ = delegate; }
    ui::TextField* textField() const { return textField_; }
    NextResetInputAccessoryView* nextInputAccessoryView();

    /// Also chooses the return key for the new position.
    void setIndexPath(const std::optional<ui::IndexPath>& indexPath) override;
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;

    void nextButtonTapped();
    void doneButtonTapped();

protected:
    /// For the date row, which brings its own input view.
    ProfileEditTextFieldTableViewCell(ProfileField id, const QString& title);

private:
    std::weak_ptr<Delegate> delegate_;
    QPointer<ui::TextField> textField_;
    QPointer<NextResetInputAccessoryView> nextInputAccessoryView_;
};

} // namespace ferrolin
