// What a long list costs the layout's bookkeeping, counted rather than timed: a stack filled
// with a thousand views at once makes its constraints once, a stack emptied to be filled again
// does not make them again for each view that goes, and constraints come and go without the
// active set being searched, in the order they were activated. A stack that pins its views'
// lengths lays them out as one that leaves them open.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int rowCount = 1000;

std::vector<ui::View*> rowsOf(int count, double height) {
    std::vector<ui::View*> rows;
    for (int index = 0; index < count; ++index) {
        auto* row = new ui::View();
        row->heightAnchor().constraintEqualToConstant(height)->setActive(true);
        rows.push_back(row);
    }
    return rows;
}

/// A column at the window's top, as wide as the window.
ui::StackView* columnIn(ui::Window& window) {
    auto* stack = new ui::StackView();
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setSpacing(2);
    window.addSubview(stack);
    ui::LayoutConstraint::activate({stack->topAnchor().constraintEqualTo(window.topAnchor()),
                                    stack->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                    stack->rightAnchor().constraintEqualTo(window.rightAnchor())});
    return stack;
}

} // namespace

TEST(LongArrangementTest, AThousandArrangedViewsAreLaidOutFromOneRebuild) {
    ui::Window window(QSizeF(300, 400));
    ui::StackView* stack = columnIn(window);
    const int before = stack->rebuildCount();
    const std::vector<ui::View*> rows = rowsOf(rowCount, 10);
    stack->addArrangedSubviews(rows);
    EXPECT_EQ(stack->rebuildCount(), before + 1);
    window.layoutIfNeeded();
    EXPECT_EQ(stack->frame().height(), rowCount * 10 + (rowCount - 1) * 2);
    EXPECT_EQ(rows.back()->frame(), QRectF(0, (rowCount - 1) * 12, 300, 10));

    // Two more go in between, one of them already arranged: it moves, and the stack is made
    // once more.
    auto* added = new ui::View();
    added->heightAnchor().constraintEqualToConstant(30)->setActive(true);
    stack->insertArrangedSubviews({added, rows.back()}, 1);
    EXPECT_EQ(stack->rebuildCount(), before + 2);
    const std::vector<ui::View*>& arranged = stack->arrangedSubviews();
    ASSERT_EQ(arranged.size(), size_t(rowCount + 1));
    EXPECT_EQ(arranged[1], added);
    EXPECT_EQ(arranged[2], rows.back());
    EXPECT_EQ(arranged.back(), rows[rowCount - 2]);
    window.layoutIfNeeded();
    EXPECT_EQ(rows.back()->frame().top(), 10 + 2 + 30 + 2);
}

TEST(LongArrangementTest, RowsTakenOutBeforeTheyGoLeaveTheNewRowsAsTheyAre) {
    ui::Window window(QSizeF(300, 400));
    ui::StackView* stack = columnIn(window);
    const std::vector<ui::View*> old = rowsOf(rowCount, 10);
    stack->addArrangedSubviews(old);
    // Emptied and filled again, as a screen shows a new answer; the old rows go afterwards.
    for (ui::View* row : old)
        row->removeFromSuperview();
    const std::vector<ui::View*> fresh = rowsOf(3, 20);
    stack->addArrangedSubviews(fresh);
    const int filled = stack->rebuildCount();
    for (ui::View* row : old)
        delete row;
    EXPECT_EQ(stack->rebuildCount(), filled);
    EXPECT_EQ(stack->arrangedSubviews(), fresh);
    window.layoutIfNeeded();
    EXPECT_EQ(stack->frame().height(), 3 * 20 + 2 * 2);

    // A shown row that goes closes the gap.
    delete fresh[1];
    window.layoutIfNeeded();
    EXPECT_EQ(stack->frame().height(), 2 * 20 + 2);
    EXPECT_EQ(fresh[2]->frame().top(), 22);
}

TEST(LongArrangementTest, ConstraintsComeAndGoWithoutSearchingTheActiveSet) {
    ui::Window window(QSizeF(300, 400));
    // Many constraints active elsewhere, which no change below may look at.
    const std::vector<ui::View*> others = rowsOf(rowCount, 10);
    for (ui::View* view : others)
        window.addSubview(view);
    auto* box = new ui::View();
    window.addSubview(box);
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    for (int index = 0; index < rowCount; ++index)
        constraints.push_back(box->widthAnchor().constraintGreaterThanOrEqualToConstant(index));

    const quint64 before = ui::LayoutConstraint::bookkeepingVisits();
    ui::LayoutConstraint::activate(constraints);
    // Every other one goes again.
    for (int index = 0; index < rowCount; index += 2)
        constraints[size_t(index)]->setActive(false);
    EXPECT_EQ(ui::LayoutConstraint::bookkeepingVisits() - before, quint64(rowCount + rowCount / 2));

    // Those left keep the order they were activated in.
    std::vector<double> left;
    for (const auto& constraint : ui::LayoutConstraint::activeConstraints())
        if (constraint->firstAnchor().item().view() == box)
            left.push_back(constraint->constant());
    ASSERT_EQ(left.size(), size_t(rowCount / 2));
    EXPECT_TRUE(std::is_sorted(left.begin(), left.end()));
    EXPECT_EQ(left.front(), 1);

    // A view that goes takes out its own constraints only.
    const quint64 beforeGoing = ui::LayoutConstraint::bookkeepingVisits();
    delete box;
    EXPECT_EQ(ui::LayoutConstraint::bookkeepingVisits() - beforeGoing, quint64(rowCount / 2));
    for (const auto& constraint : ui::LayoutConstraint::activeConstraints())
        EXPECT_TRUE(constraint->itemsAlive());
}

namespace {

/// Two like stacks side by side in `window`, one pinning its views' lengths; each view of one
/// has its twin at the same index of the other.
struct TwinStacks {
    ui::StackView* open = new ui::StackView();
    ui::StackView* pinned = new ui::StackView();

    TwinStacks(ui::Window& window, ui::LayoutAxis axis,
               const std::function<ui::View*(int index)>& make, int count) {
        pinned->setPinsNaturalLengths(true);
        for (ui::StackView* stack : {open, pinned}) {
            stack->setAxis(axis);
            stack->setSpacing(4);
            std::vector<ui::View*> views;
            for (int index = 0; index < count; ++index)
                views.push_back(make(index));
            stack->addArrangedSubviews(views);
            window.addSubview(stack);
        }
    }
    void expectAlike() const {
        ASSERT_EQ(open->arrangedSubviews().size(), pinned->arrangedSubviews().size());
        EXPECT_EQ(open->frame().size(), pinned->frame().size());
        for (size_t index = 0; index < open->arrangedSubviews().size(); ++index)
            EXPECT_EQ(open->arrangedSubviews()[index]->frame(),
                      pinned->arrangedSubviews()[index]->frame())
                << "view " << index;
    }
};

} // namespace

TEST(LongArrangementTest, PinnedLengthsLayOutAsOpenOnesAndFollowTheWidth) {
    ui::Window window(QSizeF(300, 600));
    const QString words = u"a few words that wrap onto more lines as the column narrows"_qs;
    TwinStacks column(
        window, ui::LayoutAxis::Vertical,
        [&](int index) {
            auto* label = new ui::Label();
            label->setNumberOfLines(0);
            label->setText(words.left(8 + 17 * index));
            return label;
        },
        4);
    auto width = column.open->widthAnchor().constraintEqualToConstant(280);
    ui::LayoutConstraint::activate(
        {width, column.pinned->widthAnchor().constraintEqualTo(column.open->widthAnchor()),
         column.open->topAnchor().constraintEqualTo(window.topAnchor()),
         column.pinned->topAnchor().constraintEqualTo(window.topAnchor(), 300)});
    window.layoutIfNeeded();
    column.expectAlike();
    const double wide = column.pinned->frame().height();

    width->setConstant(90);
    window.layoutIfNeeded();
    column.expectAlike();
    EXPECT_GT(column.pinned->frame().height(), wide) << "the labels wrap onto more lines";

    TwinStacks row(
        window, ui::LayoutAxis::Horizontal,
        [](int index) {
            auto* button = new ui::Button();
            button->setTitle(QString(3 + 4 * index, u'w'), ui::ControlState::Normal);
            return button;
        },
        5);
    ui::LayoutConstraint::activate(
        {row.open->topAnchor().constraintEqualTo(window.topAnchor()),
         row.pinned->topAnchor().constraintEqualTo(window.topAnchor(), 100)});
    window.layoutIfNeeded();
    row.expectAlike();
}
