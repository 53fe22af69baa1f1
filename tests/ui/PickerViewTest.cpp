// The wheel picker turned by touches: a drag comes to rest on the nearest row, a tap on a row
// brings it to the middle, and the delegate hears of each new selection.
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"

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
