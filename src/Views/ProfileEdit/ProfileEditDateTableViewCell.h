// A date row of the profile edit form: the text field shows the chosen day (medium style, in
// the current locale) and edits through a date picker that stops at today, with a Reset / Done
// bar. Reset empties the text (the row then saves no date) while the picker keeps its day; no
// caret shows.
#pragma once

#include "Views/ProfileEdit/ProfileEditTextFieldTableViewCell.h"
#include "platform/ui/DatePicker.h"

#include <QDateTime>

namespace ferrolin {

class ProfileEditDateTableViewCell : public ProfileEditTextFieldTableViewCell {
    Q_OBJECT
public:
    ProfileEditDateTableViewCell(ProfileField id, const QString& title,
                                 const std::optional<QDateTime>& date);

    ui::DatePicker* datePicker() const { return datePicker_; }
    NextResetInputAccessoryView* resetInputAccessoryView() const {
        return resetInputAccessoryView_;
    }
    /// The day the row holds: none when its text is empty, else the picker's calendar day at
    /// midnight UTC.
    std::optional<QDateTime> normalizedDate() const;

    /// Writes `date`, formatted, into the text field.
    void showDate(const QDate& date);
    void dateChanged();
    void resetButtonTapped();

    /// "Jan 5, 2019" in US English.
    static QString formattedDate(const QDate& date);

private:
    QPointer<ui::DatePicker> datePicker_;
    QPointer<NextResetInputAccessoryView> resetInputAccessoryView_;
};

} // namespace ferrolin
