// A stack that shows nothing (none arranged, or every arranged view hidden) takes no room, so
// that a view whose height follows from its content (a scrolled column) is as tall as the rest
// of that content. Left open, the stack's length was whatever the solver left it at: at zero
// the column fitted, but as readily the column's own height stayed at zero and the stack took
// minus the rest, which left the column, and everything it clips, not drawn at all.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

struct EmptyStackCase {
    const char* name;
    ui::LayoutAxis axis;
    int hiddenArranged;
};

class EmptyStackTest : public testing::TestWithParam<EmptyStackCase> {};

} // namespace

TEST_P(EmptyStackTest, TakesNoRoomInAColumnSizedByItsContent) {
    ui::Window window(QSizeF(300, 600));
    auto* content = new ui::View();
    window.addSubview(content);

    auto* field = new ui::View();
    auto* empty = new ui::StackView();
    empty->setAxis(GetParam().axis);
    for (int index = 0; index < GetParam().hiddenArranged; ++index) {
        auto* hidden = new ui::View();
        hidden->heightAnchor().constraintEqualToConstant(40)->setActive(true);
        hidden->setHidden(true);
        empty->addArrangedSubview(hidden);
    }
    auto* column = new ui::StackView({field, empty});
    column->setAxis(ui::LayoutAxis::Vertical);
    column->setSpacing(16);
    content->addSubview(column);
    ui::LayoutConstraint::activate({
        content->leadingAnchor().constraintEqualTo(window.leadingAnchor()),
        content->topAnchor().constraintEqualTo(window.topAnchor()),
        content->widthAnchor().constraintEqualTo(window.widthAnchor()),
        field->heightAnchor().constraintEqualToConstant(50),
        column->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 24),
        column->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -24),
        column->topAnchor().constraintEqualTo(content->topAnchor(), 92),
        column->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -24),
    });
    window.layoutIfNeeded();

    EXPECT_EQ(content->frame(), QRectF(0, 0, 300, 92 + 50 + 16 + 24));
    EXPECT_EQ(field->frame(), QRectF(0, 0, 252, 50));
    EXPECT_EQ(empty->frame(), QRectF(0, 66, 252, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, EmptyStackTest,
    testing::Values(EmptyStackCase{"NoneArranged", ui::LayoutAxis::Vertical, 0},
                    EmptyStackCase{"EveryArrangedViewHidden", ui::LayoutAxis::Vertical, 2},
                    EmptyStackCase{"ARowWithNoneArranged", ui::LayoutAxis::Horizontal, 0}),
    [](const auto& info) { return std::string(info.param.name); });
