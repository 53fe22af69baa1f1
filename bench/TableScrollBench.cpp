// One frame of a scrolling list, offscreen: move the content, lay out and paint the window.
// The table has 1,000 self-sizing card rows (an image and three labels held by
// constraints); the plain QListView shows the same texts as wrapped items.
#include "ScrollFrames.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <benchmark/benchmark.h>

namespace benchcells {

// A card row whose height comes from its constraints. Image and footer must both end at least 12
// above the content's bottom, so the taller column decides: the image alone needs 12 + 56 + 12 =
// 80, and a long body pushes the footer, and with it the row, further down.
class CardCell : public ui::TableViewCell {
    Q_OBJECT
public:
    CardCell(Style style, const QString& identifier) : ui::TableViewCell(style, identifier) {
        image = new ui::ImageView(ui::Image::filled(ui::Color::rgb255(80, 140, 220), {56, 56}));
        title = new ui::Label();
        title->setFont(ui::Font::boldSystem(16));
        body = new ui::Label();
        // Zero lifts the line limit, so the body wraps as far as its text needs and row heights
        // differ.
        body->setNumberOfLines(0);
        body->setFont(ui::Font::system(14));
        footer = new ui::Label();
        footer->setFont(ui::Font::system(12));
        footer->setTextColor(ui::Color::white(0.5));
        // The list's type is spelled out because the elements are different pointer types, from
        // which no common one is deduced.
        for (ui::View* view : std::initializer_list<ui::View*>{image, title, body, footer}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            // The constraints below tie these views to the content view, so they must be in its
            // tree before activation.
            contentView()->addSubview(view);
        }
        ui::View* content = contentView();
        // Across a content view 375 wide, the texts start at 12 + 56 + 12 = 80 and end at 375 - 12
        // = 363, which leaves 283 for wrapping.
        ui::LayoutConstraint::activate({
            image->leftAnchor().constraintEqualTo(content->leftAnchor(), 12),
            image->topAnchor().constraintEqualTo(content->topAnchor(), 12),
            image->widthAnchor().constraintEqualToConstant(56),
            image->heightAnchor().constraintEqualToConstant(56),
            title->leftAnchor().constraintEqualTo(image->rightAnchor(), 12),
            title->rightAnchor().constraintEqualTo(content->rightAnchor(), -12),
            title->topAnchor().constraintEqualTo(content->topAnchor(), 12),
            body->leftAnchor().constraintEqualTo(title->leftAnchor()),
            body->rightAnchor().constraintEqualTo(title->rightAnchor()),
            body->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
            footer->leftAnchor().constraintEqualTo(title->leftAnchor()),
            footer->rightAnchor().constraintEqualTo(title->rightAnchor()),
            footer->topAnchor().constraintEqualTo(body->bottomAnchor(), 4),
            footer->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -12),
            image->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -12),
        });
    }
    // Public so that the data source can fill the labels; the image is the same in every row.
    ui::ImageView* image;
    ui::Label* title;
    ui::Label* body;
    ui::Label* footer;
};

} // namespace benchcells

namespace {

constexpr int rowCount = 1000;

struct Texts {
    QString title, body, footer;
};

// Built on the first call and then shared, so both benchmarks show the same strings.
const std::vector<Texts>& texts() {
    static const std::vector<Texts> all = [] {
        std::vector<Texts> made;
        // The body repeats its 37-character sentence one to six times: row 0 has it once, row 5
        // six times, row 6 once again.
        for (int row = 0; row < rowCount; ++row)
            made.push_back({QString("Card %1").arg(row),
                            QString("A story about the team and its week. ").repeated(1 + row % 6),
                            QString("%1 likes · %2 comments").arg(row % 50).arg(row % 7)});
        return made;
    }();
    return all;
}

class Cards : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return rowCount; }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& path) override {
        // The unchecked cast relies on CardCell having been registered with the table under this
        // same reuse identifier.
        auto* cell = static_cast<benchcells::CardCell*>(
            table->dequeueReusableCell(ui::reuseIdentifier<benchcells::CardCell>(), path));
        const Texts& text = texts()[path.row()];
        // All three texts are set on each call, because a reused cell still holds those of its
        // former row.
        cell->title->setText(text.title);
        cell->body->setText(text.body);
        cell->footer->setText(text.footer);
        return cell;
    }
};

void BM_TableViewScrollFrame(benchmark::State& state) {
    ui::Window window;
    auto* table = new ui::TableView(QRectF(0, 0, 375, 667));
    table->registerClass<benchcells::CardCell>();
    table->setEstimatedRowHeight(100);
    auto cards = std::make_shared<Cards>();
    table->setDataSource(cards);
    window.addSubview(table);
    window.makeKeyAndVisible();
    // Lays out the first screen before the frames are measured.
    window.layoutIfNeeded();
    benchframes::renderScrollFrames(state, window, *table);
    // Shows how well cells are reused: a count near the 1,000 rows would mean hardly at all.
    state.counters["cells"] = table->createdCellCount();
}
BENCHMARK(BM_TableViewScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_QListViewScrollFrame(benchmark::State& state) {
    QStringList items;
    for (const Texts& text : texts())
        items << text.title + "\n" + text.body + "\n" + text.footer;
    QStringListModel model(items);
    QListView list;
    list.setModel(&model);
    list.setWordWrap(true);
    // Bodies differ in length, so the view must not take the first item's size for all.
    list.setUniformItemSizes(false);
    // Makes the scroll bar count pixels, so the step below moves by a distance and not by whole
    // items.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(375, 667);
    list.show();
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    list.render(&frame); // the first layout of every item
    QScrollBar* bar = list.verticalScrollBar();
    int y = 0;
    for (auto _ : state) {
        y += int(benchframes::scrollStep);
        // Past the end the list jumps back to the top, so the loop can run for any number of
        // frames.
        if (y > bar->maximum())
            y = 0;
        bar->setValue(y);
        list.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_QListViewScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace

#include "TableScrollBench.moc"
