// The date picker: three wheels of month, day and year; a choice is reported, a date set in
// code is not, and the day follows the month's length.
#include "platform/ui/DatePicker.h"

#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePickerTest, AChoiceOnAWheelIsReportedAndTheDayFollowsTheMonth) {
    ui::Window window;
    auto* picker = new ui::DatePicker(QDate(2024, 1, 31), QLocale(QLocale::English));
    window.addSubview(picker);
    picker->setFrame(QRectF(0, 100, 375, picker->intrinsicContentSize().height()));
    window.makeKeyAndVisible();
    window.layoutIfNeeded();
    ui::PickerView* wheels = picker->pickerView();
    EXPECT_EQ(wheels->numberOfComponents(), 3);
    EXPECT_EQ(wheels->selectedRowInComponent(0), 0);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 30);
    EXPECT_EQ(wheels->selectedRowInComponent(2), 2024 - ui::DatePicker::minimumYear);

    std::vector<QDate> reported;
    picker->onValueChanged = [&](const QDate& date) { reported.push_back(date); };
    // A tap one row below the middle of the month wheel: February, whose last day is the 29th.
    const double middle = 100 + picker->bounds().height() / 2;
    testsupport::drag(window, QPointF(60, middle + 32), QPointF(60, middle + 32),
                      testsupport::DragEnd::Rest, 1);
    EXPECT_EQ(reported, std::vector<QDate>{QDate(2024, 2, 29)});
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 29);

    picker->setDate(QDate(1850, 5, 5));
    EXPECT_EQ(picker->date(), QDate(1900, 1, 1)) << "kept within the wheels' years";
    picker->setDate(QDate());
    EXPECT_EQ(picker->date(), QDate(1900, 1, 1));
    EXPECT_EQ(reported.size(), 1u) << "dates set in code are not reported";
}

} // namespace

TEST(DatePickerTest, AChoicePastTheMaximumDateTurnsBackToIt) {
    ui::Window window;
    auto* picker = new ui::DatePicker(QDate(2024, 6, 10), QLocale(QLocale::English));
    window.addSubview(picker);
    picker->setFrame(QRectF(0, 100, 375, picker->intrinsicContentSize().height()));
    picker->setMaximumDate(QDate(2024, 6, 12));
    window.makeKeyAndVisible();
    window.layoutIfNeeded();
    std::vector<QDate> reported;
    picker->onValueChanged = [&](const QDate& date) { reported.push_back(date); };
    // One row down on the month wheel: July, after the last day that can be chosen.
    const double middle = 100 + picker->bounds().height() / 2;
    testsupport::drag(window, QPointF(60, middle + 32), QPointF(60, middle + 32),
                      testsupport::DragEnd::Rest, 1);
    EXPECT_EQ(reported, std::vector<QDate>{QDate(2024, 6, 12)});
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 5);
    picker->setDate(QDate(2030, 1, 1));
    EXPECT_EQ(picker->date(), QDate(2024, 6, 12));
}
