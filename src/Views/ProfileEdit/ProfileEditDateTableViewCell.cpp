/*
 * Keeps the date picker and the text field of a row in step and turns the pair into a date to
 * save. A change in the picker comes in through `dateChanged`, which formats the picker's day into
 * the field. On the way out, `normalizedDate` uses the text only to tell filled from empty and
 * takes the day from the picker, so the localized text is never parsed.
 */
#include "Views/ProfileEdit/ProfileEditDateTableViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/DateFormatters.h"
#include "Views/ProfileEdit/NextResetInputAccessoryView.h"

#include <QLocale>
#include <QTimeZone>

namespace ferrolin {

namespace {

// Must use the same zone as the formatter below: 5 January 2019 at 00:00 UTC prints as the 5th
// there, but would print as the 4th in a zone west of Greenwich.
QDateTime midnightUtc(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

} // namespace

QString ProfileEditDateTableViewCell::formattedDate(const QDate& date) {
    // Shared by every date row; days are written as the UTC midnights they are kept as.
    static const foundation::DateFormatter formatter = [] {
        // Built at the first call and then kept, so a later change of the default locale does not
        // reach it.
        foundation::DateFormatter made;
        made.setLocaleIdentifier(QLocale().name());
        made.setDateFormat(DateFormatters::dateStylePattern(QLocale().name(), false));
        made.setTimeZone(QTimeZone::utc());
        return made;
    }();
    return formatter.string(midnightUtc(date));
}

ProfileEditDateTableViewCell::ProfileEditDateTableViewCell(ProfileField id, const QString& title,
                                                           const std::optional<QDateTime>& date)
    : ProfileEditTextFieldTableViewCell(id, title, std::nullopt, true, ui::KeyboardType::Default),
      datePicker_(new ui::DatePicker()),
      resetInputAccessoryView_(
          new NextResetInputAccessoryView(nullptr, boundTo(this, [this] { resetButtonTapped(); }),
                                          boundTo(this, [this] { doneButtonTapped(); }))) {
    // No day after today can be chosen.
    datePicker_->setMaximumDate(QDate::currentDate());
    // Set before the initial day is filled in below, which therefore writes the text itself
    // through `showDate`.
    datePicker_->onValueChanged = [this](const QDate&) { dateChanged(); };
    for (ui::View* input :
         {static_cast<ui::View*>(datePicker_), static_cast<ui::View*>(resetInputAccessoryView_)}) {
        // Kept hidden with the row until the field edits; the window then shows them.
        input->setParent(this);
        input->setHidden(true);
    }
    textField()->setInputView(datePicker_);
    textField()->setInputAccessoryView(resetInputAccessoryView_);
    textField()->setTintColor(ui::Color::clear());
    if (date && date->isValid()) {
        // Converted to UTC before the day is taken: 23:00 on 5 January at UTC-5 gives the 6th.
        const QDate day = date->toUTC().date();
        datePicker_->setDate(day);
        showDate(day);
    }
}

std::optional<QDateTime> ProfileEditDateTableViewCell::normalizedDate() const {
    if (textField()->text().isEmpty())
        return std::nullopt;
    return midnightUtc(datePicker_->date());
}

void ProfileEditDateTableViewCell::showDate(const QDate& date) {
    textField()->setText(formattedDate(date));
}

void ProfileEditDateTableViewCell::dateChanged() {
    showDate(datePicker_->date());
}

// The text stays empty until the picker next reports a change, which writes its day again.
void ProfileEditDateTableViewCell::resetButtonTapped() {
    textField()->setText(QString());
}

} // namespace ferrolin
