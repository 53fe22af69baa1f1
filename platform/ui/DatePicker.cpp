/*
 * Keeps one date and mirrors it on a three-wheel picker, serving as that picker's data source and
 * delegate. Code enters through setDate and a turned wheel through didSelectRow; both settle date_
 * first, then call showDate to put the wheels on it. Row counts and titles are worked out from
 * date_ and the locale when the picker asks.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>

namespace ui {

DatePicker::DatePicker(const QDate& date, const QLocale& locale)
    : locale_(locale), picker_(new PickerView()) {
    setBackgroundColor(Color::whiteColor());
    addSubview(picker_);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    date_ = QDate(minimumYear, 1, 1);
    setDate(date.isValid() ? date : QDate::currentDate());
}

void DatePicker::setDate(const QDate& date) {
    if (!date.isValid())
        return;
    date_ = std::clamp(date, QDate(minimumYear, 1, 1), QDate(maximumYear, 12, 31));
    if (maximumDate_ && date_ > *maximumDate_)
        date_ = *maximumDate_;
    showDate();
}

void DatePicker::setMaximumDate(const std::optional<QDate>& date) {
    // An invalid date counts as no maximum. Passing the current date through setDate again pulls
    // it back if it is now too late.
    maximumDate_ = date && date->isValid() ? date : std::nullopt;
    setDate(date_);
}

void DatePicker::showDate() {
    // Reloaded before rows are selected, because the day wheel's length depends on date_. Rows
    // count from 0: 15 March 2024 selects rows 2, 14 and 124.
    picker_->reloadAllComponents();
    picker_->selectRow(date_.month() - 1, month, false);
    picker_->selectRow(date_.day() - 1, day, false);
    picker_->selectRow(date_.year() - minimumYear, year, false);
}

QSizeF DatePicker::intrinsicContentSize() const {
    return picker_->intrinsicContentSize();
}

void DatePicker::layoutSubviews() {
    View::layoutSubviews();
    picker_->setFrame(bounds());
}

int DatePicker::numberOfComponents(PickerView*) {
    return 3;
}

int DatePicker::numberOfRowsInComponent(PickerView*, int component) {
    switch (component) {
    case month:
        return 12;
    case day:
        return date_.daysInMonth();
    case year:
        return maximumYear - minimumYear + 1;
    default:
        return 0;
    }
}

QString DatePicker::titleForRow(PickerView*, int row, int component) {
    switch (component) {
    case month:
        return locale_.standaloneMonthName(row + 1);
    case day:
        return QString::number(row + 1);
    case year:
        return QString::number(minimumYear + row);
    default:
        return QString();
    }
}

void DatePicker::didSelectRow(PickerView*, int row, int component) {
    int y = date_.year();
    int m = date_.month();
    int d = date_.day();
    if (component == month)
        m = row + 1;
    else if (component == day)
        d = row + 1;
    else if (component == year)
        y = minimumYear + row;
    // A day past the end of the new month becomes its last day.
    d = std::min(d, QDate(y, m, 1).daysInMonth());
    // Turning 31 January 2023 to February gives min(31, 28), so 28 February.
    date_ = QDate(y, m, d);
    if (maximumDate_ && date_ > *maximumDate_)
        date_ = *maximumDate_;
    // Needed even when the date ends as it was: the turned wheel may stand on a day past the
    // maximum.
    showDate();
    if (onValueChanged)
        onValueChanged(date_);
}

} // namespace ui
