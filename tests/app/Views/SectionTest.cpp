// Separator lines of section views: where the band and its line land after layout, and which
// colour the band shows.
#include "Views/Section.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace ferrolin;

namespace {

class SectionView : public ui::View, public Section {};

const ui::Color lineColor = ui::Color::rgb255(200, 0, 0);
const ui::Color bandColor = ui::Color::rgb255(0, 0, 200);

struct Layout {
    ui::Window window;
    SectionView* section = new SectionView();
    ui::View* header = new ui::View(); // 40 points high, at the section's top

    /// The section spans the window's width from its top; with `fixedHeight` it is 100 high,
    /// otherwise its height follows its content.
    explicit Layout(bool fixedHeight) {
        window.addSubview(section);
        section->addSubview(header);
        std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints = {
            section->leftAnchor().constraintEqualTo(window.leftAnchor()),
            section->rightAnchor().constraintEqualTo(window.rightAnchor()),
            section->topAnchor().constraintEqualTo(window.topAnchor(), 50),
            header->leftAnchor().constraintEqualTo(section->leftAnchor()),
            header->rightAnchor().constraintEqualTo(section->rightAnchor()),
            header->topAnchor().constraintEqualTo(section->topAnchor()),
            header->heightAnchor().constraintEqualToConstant(40),
        };
        if (fixedHeight)
            constraints.push_back(section->heightAnchor().constraintEqualToConstant(100));
        ui::LayoutConstraint::activate(constraints);
    }
    /// The band added last to `parent` and its line.
    std::pair<ui::View*, ui::View*> added(ui::View* parent) {
        window.layoutIfNeeded();
        ui::View* band = parent->subviews().back();
        return {band, band->subviews().empty() ? nullptr : band->subviews().front()};
    }
};

} // namespace

TEST(SectionTest, TopSeparatorRunsAlongTheTopEdge) {
    Layout layout(true);
    layout.section->addTopSeparator(lineColor, 1);
    ui::View* line = layout.added(layout.section).first;
    EXPECT_EQ(line->frame(), QRectF(0, 0, 375, 1));
    EXPECT_EQ(line->backgroundColor(), lineColor);
}

TEST(SectionTest, SeparatorBandsAndLinesLandWhereAsked) {
    struct Case {
        const char* name;
        bool fixedHeight;
        bool belowHeader;
        bool headerInTree;
        bool inside;
        double height;
        double lineHeight;
        QRectF band; // in the section's coordinates
        ui::Color bandBackground;
    };
    const std::vector<Case> cases = {
        {"line only, inside the bottom edge", true, false, true, true, 1, 1, QRectF(0, 99, 375, 1),
         ui::Color::clear()},
        {"line hanging below the bottom edge", true, false, true, false, 0.5, 0.5,
         QRectF(0, 100, 375, 0.5), ui::Color::clear()},
        {"band under a subview, pinning the bottom", false, true, true, true, 15, 0.5,
         QRectF(0, 40, 375, 15), bandColor},
        {"a subview out of any tree falls back to the bottom edge", true, true, false, true, 15,
         0.5, QRectF(0, 85, 375, 15), bandColor},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Layout layout(test.fixedHeight);
        ui::View loose;
        ui::View* below = test.belowHeader ? (test.headerInTree ? layout.header : &loose) : nullptr;
        layout.section->addSeparator(lineColor, bandColor, below, test.inside, test.height,
                                     test.lineHeight);
        auto [band, line] = layout.added(layout.section);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(band->frame(), test.band);
        EXPECT_EQ(band->backgroundColor(), test.bandBackground);
        EXPECT_EQ(line->frame(), QRectF(0, 0, 375, test.lineHeight));
        EXPECT_EQ(line->backgroundColor(), lineColor);
        if (!test.fixedHeight) {
            EXPECT_EQ(layout.section->frame().height(), 40 + test.height);
        }
    }
}

// A line hanging below its view is drawn over the views stacked under the view, under those
// stacked above it, and moves with the view's bottom edge.
TEST(SectionTest, ALineHangingBelowTheViewShowsOverWhatLiesUnderIt) {
    struct Case {
        const char* name;
        bool coverAbove; // the white view under the line is stacked above the section
        double height;   // of the section, once laid out again
        QColor expected; // at the line, just below the section's bottom edge
    };
    const Case cases[] = {
        {"over the list under it", false, 100, lineColor.toQColor()},
        {"following the bottom edge", false, 70, lineColor.toQColor()},
        {"covered by a view above it", true, 100, Qt::white},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Layout layout(false);
        // The list starts at the section's bottom edge; it is stacked under the section, as a
        // screen's list is under its bars, unless the case stacks it above.
        auto* list = new ui::View(QRectF(0, 50 + test.height, 375, 400));
        list->setBackgroundColor(ui::Color::whiteColor());
        if (test.coverAbove)
            layout.window.addSubview(list);
        else
            layout.window.insertSubview(list, 0);
        layout.section->setBackgroundColor(bandColor);
        layout.section->addSeparator(lineColor, bandColor, nullptr, false, 0.5, 0.5);
        const auto height = layout.section->heightAnchor().constraintEqualToConstant(100);
        ui::LayoutConstraint::activate({height});
        layout.window.layoutIfNeeded();
        (void)layout.window.snapshot(1);
        height->setConstant(test.height);
        layout.window.layoutIfNeeded();

        const QImage shot = layout.window.snapshot(2).convertToFormat(QImage::Format_RGB32);
        const int bottom = int((50 + test.height) * 2);
        EXPECT_EQ(shot.pixelColor(187, bottom), test.expected);
        EXPECT_EQ(shot.pixelColor(187, bottom + 2), QColor(Qt::white)) << "one line, 0.5 thick";
        EXPECT_EQ(shot.pixelColor(187, bottom - 1), bandColor.toQColor()) << "the section";
    }
}
