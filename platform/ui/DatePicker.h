// A date picker of three wheels, month, day and year (from `minimumYear` to `maximumYear`),
// in the locale's month names. The day wheel follows the chosen month's length. Every choice
// the member makes is reported through `onValueChanged`; a date set in code is not. With a
// maximum date, a choice past it turns the wheels back to it.
#pragma once

#include "platform/ui/PickerView.h"

#include <QDate>
#include <QLocale>

#include <functional>
#include <optional>

namespace ui {

class DatePicker : public View, private PickerViewDataSource, private PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr int minimumYear = 1900;
    static constexpr int maximumYear = 2100;

    explicit DatePicker(const QDate& date = QDate::currentDate(),
                        const QLocale& locale = QLocale());

    QDate date() const { return date_; }
    /// Turns the wheels to `date`, kept within the wheels' years; an invalid date is ignored.
    void setDate(const QDate& date);
    std::optional<QDate> maximumDate() const { return maximumDate_; }
    /// The last day the member can choose; the shown date moves back to it when later.
    void setMaximumDate(const std::optional<QDate>& date);

    std::function<void(const QDate& date)> onValueChanged;

    PickerView* pickerView() const { return picker_; }
    QSizeF intrinsicContentSize() const override;
    void layoutSubviews() override;

private:
    enum Component { month = 0, day = 1, year = 2 };
    int numberOfComponents(PickerView* picker) override;
    int numberOfRowsInComponent(PickerView* picker, int component) override;
    QString titleForRow(PickerView* picker, int row, int component) override;
    void didSelectRow(PickerView* picker, int row, int component) override;
    void showDate();

    QLocale locale_;
    QDate date_;
    std::optional<QDate> maximumDate_;
    PickerView* picker_;
};

} // namespace ui
