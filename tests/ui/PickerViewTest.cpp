// The wheel picker turned by touches and by the mouse wheel: a drag comes to rest on the nearest
// row, a tap on a row brings it to the middle, a notch turns it a row, and the delegate hears
// of each new selection.
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

struct PickerRows : ui::PickerViewDataSource, ui::PickerViewDelegate {
    int count = 10;
    std::vector<int> selections;
    int numberOfComponents(ui::PickerView*) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView*, int) override { return count; }
    double rowHeightForComponent(ui::PickerView*, int) override { return 40; }
    void didSelectRow(ui::PickerView*, int row, int) override { selections.push_back(row); }
};

} // namespace

TEST(PickerViewTest, TouchesTurnTheWheelAndReportTheRow) {
    PickerRows rows;
    ui::Window window;
    auto* picker = new ui::PickerView(QRectF(0, 100, 375, 200)); // middle row centred at y 200
    window.addSubview(picker);
    picker->setDataSource(&rows);
    picker->setDelegate(&rows);
    window.makeKeyAndVisible();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    // Dragging up by two rows brings row 2 to the middle.
    testsupport::drag(window, QPointF(180, 260), QPointF(180, 178));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);

    // A tap one row below the middle selects the next row; far past the end, the last row.
    testsupport::drag(window, QPointF(180, 240), QPointF(180, 240), testsupport::DragEnd::Rest, 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    testsupport::drag(window, QPointF(180, 150), QPointF(180, 150 - 2000));
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    EXPECT_EQ(rows.selections, (std::vector<int>{2, 3, 9}));

    // Selections made in code are not reported; rows that went away move the selection.
    picker->selectRow(5, 0, false);
    rows.count = 4;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    picker->selectRow(7, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(rows.selections.size(), 3u);
    picker->setDataSource(nullptr);
    picker->setDelegate(nullptr);
}

TEST(PickerViewTest, TheMouseWheelAndTheTrackpadTurnTheWheelRowByRow) {
    PickerRows rows;
    ui::Window window;
    auto* picker = new ui::PickerView(QRectF(0, 100, 375, 200));
    window.addSubview(picker);
    picker->setDataSource(&rows);
    picker->setDelegate(&rows);
    window.makeKeyAndVisible();
    const auto wheel = [&](QPoint angle, QPoint pixels) {
        QWheelEvent event(QPointF(180, 100), QPointF(180, 200), pixels, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &event);
        return event.isAccepted();
    };
    // Notches towards the member bring later rows; away from the member earlier ones, never
    // past the first.
    EXPECT_TRUE(wheel(QPoint(0, -120 * 3), QPoint()));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    wheel(QPoint(0, 120), QPoint());
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(wheel(QPoint(0, 120 * 5), QPoint())) << "the wheel stays the picker's";
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // A trackpad's travel turns a row per row height (40 points), the rest kept for later.
    wheel(QPoint(0, -30), QPoint(0, -30));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    wheel(QPoint(0, -30), QPoint(0, -30));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(rows.selections, (std::vector<int>{3, 2, 0, 1}));
    picker->setDataSource(nullptr);
    picker->setDelegate(nullptr);
}
