// A label keeps the sizes it has measured until its text or a setting that shapes the text
// changes: after any such change it measures as a new label with the same settings would.
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString longText = u"A longer text that wraps over several lines at a narrow width"_qs;

void shortLabel(ui::Label& label) {
    label.setText(u"Short text"_qs);
}

struct Change {
    const char* name;
    std::function<void(ui::Label&)> apply;
};

TEST(LabelMeasureTest, EveryChangeThatShapesTheTextIsMeasuredAfresh) {
    const Change changes[] = {
        {"text", [](ui::Label& l) { l.setText(longText); }},
        {"attributed text",
         [](ui::Label& l) { l.setAttributedText(ui::AttributedString(longText)); }},
        {"font", [](ui::Label& l) { l.setFont(ui::Font::boldSystem(30)); }},
        {"lines",
         [](ui::Label& l) {
             l.setText(longText);
             l.setNumberOfLines(0);
         }},
        {"line break mode",
         [](ui::Label& l) {
             l.setText(longText);
             l.setNumberOfLines(2);
             l.setLineBreakMode(ui::LineBreakMode::CharWrapping);
         }},
        {"shrinking",
         [](ui::Label& l) {
             l.setText(longText);
             l.setAdjustsFontSizeToFitWidth(true);
             l.setMinimumScaleFactor(0.5);
         }},
    };
    for (const Change& change : changes) {
        ui::Label measured;
        shortLabel(measured);
        for (const double width : {-1.0, 80.0, 200.0})
            measured.sizeThatFits(QSizeF(width, 0)); // kept before the change
        change.apply(measured);

        ui::Label fresh;
        shortLabel(fresh);
        change.apply(fresh);
        for (const double width : {-1.0, 80.0, 200.0}) {
            EXPECT_EQ(measured.sizeThatFits(QSizeF(width, 0)), fresh.sizeThatFits(QSizeF(width, 0)))
                << change.name << " at " << width;
        }
        ui::Label unchanged;
        shortLabel(unchanged);
        EXPECT_NE(measured.sizeThatFits(QSizeF()), unchanged.sizeThatFits(QSizeF()))
            << change.name << " changes the natural size";
    }
}

// A label with a line limit lays out only as much of a long text as its lines could show, so a
// text of any length (a post of 200,000 characters) costs it a bounded time: it shows, measures
// and is cut as the part of it that fills its lines.
TEST(LabelMeasureTest, ALongTextShowsAndMeasuresAsThePartThatFillsItsLines) {
    const QString whole = u"Words of a long post, "_qs.repeated(10000);
    for (const int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        ui::Window window;
        auto* label = new ui::Label(QRectF(10, 10, 200, 80));
        label->setNumberOfLines(lines);
        window.addSubview(label);
        window.makeKeyAndVisible();
        label->setText(whole.left(lines * 900));
        const QImage part = window.snapshot(1);
        const QSizeF partSize = label->sizeThatFits(QSizeF(200, 0));
        const QSizeF partNatural = label->sizeThatFits(QSizeF());

        label->setText(whole);
        EXPECT_TRUE(label->isTruncated());
        EXPECT_EQ(label->sizeThatFits(QSizeF(200, 0)), partSize);
        EXPECT_EQ(label->sizeThatFits(QSizeF()).height(), partNatural.height());
        EXPECT_EQ(window.snapshot(1), part);
    }
}

} // namespace
