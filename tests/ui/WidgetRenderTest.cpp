// What the widgets look like when rendered at device scale 2 (and 1 where the scale matters):
// the built-in text of table rows, separators between rows, smooth rounded clipping, rounded
// buttons; and that no text input takes focus by itself.
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ElidingLineEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <gtest/gtest.h>

// Readable failures: colours and rectangles as text.
static void PrintTo(const QColor& color, std::ostream* out) {
    *out << color.name(QColor::HexArgb).toStdString();
}
static void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height()
         << ")";
}

namespace {

/// The colour of the pixel at `point` (in `view`'s coordinates) of a window's snapshot.
QColor renderedPixelAt(const QImage& image, const ui::View* view, const QPointF& point) {
    const QPointF at = view->convertTo(point, nullptr) * image.devicePixelRatio();
    return image.pixelColor(int(at.x()), int(at.y()));
}

/// How many pixels of `rect` (in `view`'s coordinates) are dark, as text is.
int darkPixels(const QImage& image, const ui::View* view, const QRectF& rect) {
    const QRectF inWindow = view->convertRectTo(rect, nullptr);
    const double scale = image.devicePixelRatio();
    const QRect pixels = QRectF(inWindow.topLeft() * scale, inWindow.size() * scale).toRect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
    return count;
}

class NumberedRows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return 30; }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& path) override {
        ui::TableViewCell* cell =
            table->dequeueReusableCell(ui::reuseIdentifier<ui::TableViewCell>(), path);
        cell->textLabel()->setText(QStringLiteral("Row %1").arg(path.row() + 1));
        if (zeroInset)
            cell->setSeparatorInset({});
        return cell;
    }
    bool zeroInset = false;
};

struct ShownTable {
    ui::Window window;
    std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>();
    ui::TableView* table = new ui::TableView(QRectF(0, 0, 375, 667));

    ShownTable() {
        table->registerClass<ui::TableViewCell>();
        table->setDataSource(rows);
        window.addSubview(table);
    }
    QImage render() {
        window.makeKeyAndVisible();
        return window.snapshot(2);
    }
};

} // namespace

TEST(TableRenderTest, EveryVisibleRowLaysOutAndDrawsItsBuiltInTextLabel) {
    ShownTable shown;
    const QImage image = shown.render();
    const auto visible = shown.table->indexPathsForVisibleRows();
    ASSERT_GE(visible.size(), 15u);
    for (const ui::IndexPath& path : visible) {
        SCOPED_TRACE(path.toString().toStdString());
        ui::TableViewCell* cell = shown.table->cellForRow(path);
        ASSERT_NE(cell, nullptr);
        ui::Label* label = cell->textLabel();
        EXPECT_EQ(label->frame(), QRectF(16, 0, 375 - 32, ui::TableViewCell::defaultHeight));
        // The last row is cut by the bottom edge; its text may lie below it.
        if (cell->frame().bottom() <= shown.table->bounds().bottom()) {
            EXPECT_GT(darkPixels(image, label, label->bounds()), 20);
        }
    }
}

TEST(TableRenderTest, RowsAreSeparatedByInsetHairlinesUnlessTurnedOff) {
    struct Case {
        const char* name;
        bool separators;
        bool zeroInset;
    };
    for (const Case& c : {Case{"default", true, false}, Case{"zero inset", true, true},
                          Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        ShownTable shown;
        shown.rows->zeroInset = c.zeroInset;
        if (!c.separators)
            shown.table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        const QImage image = shown.render();
        // The hairline is the bottom half point of each row: one pixel at scale 2.
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            const double bottom = ui::TableViewCell::defaultHeight * (row + 1);
            const QColor line = renderedPixelAt(image, shown.table, QPointF(200, bottom - 0.25));
            const QColor inset = renderedPixelAt(image, shown.table, QPointF(5, bottom - 0.25));
            const QColor above = renderedPixelAt(image, shown.table, QPointF(200, bottom - 0.75));
            EXPECT_EQ(above, QColor(Qt::white));
            if (!c.separators) {
                EXPECT_EQ(line, QColor(Qt::white));
                continue;
            }
            EXPECT_LT(qGray(line.rgb()), 225);
            EXPECT_GT(qGray(line.rgb()), 150); // a light grey
            EXPECT_EQ(inset == line, c.zeroInset);
            if (!c.zeroInset) {
                EXPECT_EQ(inset, QColor(Qt::white));
            }
        }
    }
}

TEST(RoundedClipRenderTest, CornersOfAClippingViewAreSmoothAtEveryScale) {
    for (const double scale : {1.0, 2.0}) {
        for (const bool filledBySubview : {true, false}) {
            SCOPED_TRACE(QString("scale %1, %2")
                             .arg(scale)
                             .arg(filledBySubview ? "a subview fills it" : "its own background")
                             .toStdString());
            ui::Window window;
            window.setBackgroundColor(ui::Color::whiteColor());
            auto* pill = new ui::View(QRectF(20, 20, 120, 40));
            pill->setCornerRadius(20);
            pill->setClipsToBounds(true);
            if (filledBySubview) {
                auto* fill = new ui::View(pill->bounds());
                fill->setBackgroundColor(ui::Color::black());
                pill->addSubview(fill);
            } else {
                pill->setBackgroundColor(ui::Color::black());
            }
            window.addSubview(pill);
            window.makeKeyAndVisible();
            const QImage image = window.snapshot(scale);
            EXPECT_EQ(renderedPixelAt(image, pill, QPointF(0.5, 0.5)), QColor(Qt::white));
            EXPECT_EQ(renderedPixelAt(image, pill, QPointF(20, 20)), QColor(Qt::black));
            // Rows through the top-left corner: where the arc crosses a row, a smooth outline
            // leaves pixels between white and black.
            for (const double y : {2.5, 6.5}) {
                SCOPED_TRACE(y);
                int blended = 0;
                for (double x = 0; x < 20; x += 1 / scale) {
                    const int grey = qGray(renderedPixelAt(image, pill, QPointF(x, y)).rgb());
                    blended += grey > 20 && grey < 235;
                }
                EXPECT_GE(blended, 1);
            }
        }
    }
}

TEST(ButtonRenderTest, ARoundedButtonShowsWhatIsBehindItsCorners) {
    ui::Window window;
    window.setBackgroundColor(ui::Color::whiteColor());
    auto* button = new ui::Button(QRectF(20, 20, 160, 44));
    button->setTitle("Rounded");
    button->setBackgroundImage(ui::Image::filled(ui::Color::rgb255(68, 138, 255)));
    button->setCornerRadius(10);
    window.addSubview(button);
    window.makeKeyAndVisible();
    const QImage image = window.snapshot(2);
    for (const QPointF corner :
         {QPointF(0.25, 0.25), QPointF(159.75, 0.25), QPointF(0.25, 43.75), QPointF(159.75, 43.75)})
        EXPECT_EQ(renderedPixelAt(image, button, corner), QColor(Qt::white))
            << corner.x() << corner.y();
    EXPECT_EQ(renderedPixelAt(image, button, QPointF(5, 22)), QColor(68, 138, 255));
    // The rounded edge is smooth: a row through a corner blends the two colours.
    int blended = 0;
    for (double x = 0; x < 10; x += 0.5) {
        const QColor pixel = renderedPixelAt(image, button, QPointF(x, 2.5));
        blended += pixel != QColor(Qt::white) && pixel != QColor(68, 138, 255);
    }
    EXPECT_GE(blended, 1);
}

TEST(FirstResponderTest, NoInputTakesFocusByItselfNorRaisesTheKeyboard) {
    for (const bool textViewFirst : {false, true}) {
        SCOPED_TRACE(textViewFirst ? "a text view first" : "a text field first");
        ui::Window window;
        auto* text = new ui::TextView(QRectF(10, textViewFirst ? 10 : 100, 300, 80));
        auto* first = new ui::TextField(QRectF(10, textViewFirst ? 100 : 10, 300, 30));
        auto* second = new ui::TextField(QRectF(10, 200, 300, 30));
        if (textViewFirst)
            window.addSubview(text);
        window.addSubview(first);
        window.addSubview(second);
        if (!textViewFirst)
            window.addSubview(text);
        int keyboardNotifications = 0;
        const auto token =
            ui::Application::shared().addObserver({}, [&](const QString& name, const QVariantMap&) {
                keyboardNotifications += name.startsWith("UIKeyboard");
            });
        window.makeKeyAndVisible();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); }));
        ASSERT_TRUE(waitForQueuedCalls());
        EXPECT_TRUE(window.isActiveWindow());
        EXPECT_FALSE(first->isFirstResponder());
        EXPECT_FALSE(second->isFirstResponder());
        EXPECT_FALSE(text->isFirstResponder());
        EXPECT_EQ(keyboardNotifications, 0);

        // Asked, a field takes focus; hidden, it gives it up to nobody.
        ASSERT_TRUE(first->becomeFirstResponder());
        EXPECT_TRUE(first->isFirstResponder());
        first->setHidden(true);
        ASSERT_TRUE(waitForQueuedCalls());
        EXPECT_FALSE(first->isFirstResponder());
        EXPECT_FALSE(second->isFirstResponder());
        EXPECT_FALSE(text->isFirstResponder());
        ui::Application::shared().removeObserver(token);
    }
}

// A field that does not edit shows a text too long for it from its start, cut with "…" at the
// end, whatever its alignment; editing, it shows the text around the cursor.
TEST(TextFieldRenderTest, ALongTextIsCutAtItsEndUnlessTheFieldEdits) {
    ui::Window window;
    auto* cut = new ui::TextField(QRectF(10, 10, 120, 30));
    auto* start = new ui::TextField(QRectF(10, 60, 120, 30));
    cut->setTextAlignment(ui::TextAlignment::Right);
    cut->setText(u"member@northwind.example"_qs);
    start->setText(u"member@"_qs);
    window.addSubview(cut);
    window.addSubview(start);
    window.makeKeyAndVisible();
    const QImage image = window.snapshot(2);
    // Column by column, the dark pixels of the first 40 points of a field's text.
    const auto head = [&](const ui::View* field) {
        std::vector<int> columns;
        for (double x = 0; x < 40; x += 0.5)
            columns.push_back(darkPixels(image, field, QRectF(x, 0, 0.5, 30)));
        return columns;
    };
    // The cut text begins as the text does, where a field starts its text.
    EXPECT_GT(darkPixels(image, cut, cut->bounds()), 0);
    EXPECT_EQ(head(cut), head(start));
    const auto* edit = qobject_cast<const ui::ElidingLineEdit*>(cut->lineEdit());
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isElided());
    EXPECT_FALSE(qobject_cast<const ui::ElidingLineEdit*>(start->lineEdit())->isElided());
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(cut->becomeFirstResponder());
    EXPECT_FALSE(edit->isElided());
}
