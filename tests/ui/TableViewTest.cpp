// Table views: only the rows in view have cells, cells are reused, self-sizing rows keep
// their measured heights until updates measure them again, updates keep the cells in view on
// the right rows, taps select, and dequeuing an unregistered identifier stops the program.
#include "platform/ui/TableView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace testcells {

// A row whose wrapped text decides its height through constraints, as the app's cells do.
class TextCell : public ui::TableViewCell {
    Q_OBJECT
public:
    // Zero lines means no limit, so the text wraps freely. The right and bottom constants are
    // negative because offsets grow rightwards and downwards. In a 375-point row the label is 359
    // wide, and the row is 16 points taller than its text.
    TextCell(Style style, const QString& identifier) : ui::TableViewCell(style, identifier) {
        label = new ui::Label();
        label->setNumberOfLines(0);
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView()->addSubview(label);
        ui::LayoutConstraint::activate(
            {label->leftAnchor().constraintEqualTo(contentView()->leftAnchor(), 8),
             label->rightAnchor().constraintEqualTo(contentView()->rightAnchor(), -8),
             label->topAnchor().constraintEqualTo(contentView()->topAnchor(), 8),
             label->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor(), -8)});
    }
    // Counts each recycling and empties the label, so a cell that is not filled again shows no
    // text instead of its old row's, which the text comparison in expectCellsMatchRows would
    // catch.
    void prepareForReuse() override {
        ui::TableViewCell::prepareForReuse();
        ++preparedCount;
        label->setText({});
    }
    ui::Label* label = nullptr;
    static inline int preparedCount = 0;
};

} // namespace testcells

namespace {

using testcells::TextCell;

// The number of repetitions runs from 1 to 23 and jumps about between neighbours: row 0 gets 1,
// row 1 gets 6, row 4 gets 21 and row 5 gets 3. The pattern starts over after 23 rows, but the row
// number keeps each text distinct.
QString textFor(int row) {
    // One to seven lines at the table's width.
    return QString("row %1 ").arg(row) + QString("words that wrap ").repeated(1 + (row * 5) % 23);
}

// Data source and delegate in one. Tests change texts directly and then tell the table; the
// delegate calls are only recorded, to be compared afterwards.
class TableRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<QString> texts;
    std::vector<std::pair<ui::IndexPath, bool>> displayEvents; // (row, true: will display)
    std::vector<ui::IndexPath> selections;

    int numberOfRowsInSection(ui::TableView*, int) override { return int(texts.size()); }
    // The cast relies on the fixture having registered TextCell under its own identifier. The text
    // is set on each call because a reused cell arrives with an empty label.
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& path) override {
        auto* cell = static_cast<TextCell*>(
            table->dequeueReusableCell(ui::reuseIdentifier<TextCell>(), path));
        cell->label->setText(texts[path.row()]);
        return cell;
    }
    void willDisplay(ui::TableView*, ui::TableViewCell*, const ui::IndexPath& path) override {
        displayEvents.emplace_back(path, true);
    }
    void didEndDisplaying(ui::TableView*, ui::TableViewCell*, const ui::IndexPath& path) override {
        displayEvents.emplace_back(path, false);
    }
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& path) override {
        selections.push_back(path);
    }
};

class TableViewTest : public ::testing::Test {
protected:
    TableViewTest() {
        ui::setAnimationsCompleteImmediately(true);
        table = new ui::TableView(QRectF(0, 0, 375, 667));
        table->registerClass<TextCell>();
        table->setEstimatedRowHeight(60);
        window.addSubview(table);
        window.makeKeyAndVisible();
    }
    ~TableViewTest() override { ui::setAnimationsCompleteImmediately(false); }

    // Data source and delegate are both set before the layout, so the will-display calls for the
    // first screen are recorded too.
    void load(int count) {
        for (int row = 0; row < count; ++row)
            rows->texts.push_back(textFor(row));
        table->setDataSource(rows);
        table->setDelegate(rows);
        window.layoutIfNeeded();
    }

    // The rows in view, each with a cell that shows its text, stacked without gaps, at the
    // height the text needs.
    void expectCellsMatchRows() {
        const auto visible = table->indexPathsForVisibleRows();
        ASSERT_FALSE(visible.empty());
        const auto cells = table->visibleCells();
        ASSERT_EQ(cells.size(), visible.size());
        // Only the first top is taken from the table; the others follow by adding up the needed
        // heights, so a gap, an overlap or a stale height shows at the row where it starts.
        double expectedTop = table->rectForRow(visible.front()).top();
        for (size_t index = 0; index < visible.size(); ++index) {
            const ui::IndexPath path = visible[index];
            auto* cell = static_cast<TextCell*>(table->cellForRow(path));
            ASSERT_NE(cell, nullptr) << path.toString().toStdString();
            EXPECT_EQ(cell, cells[index]);
            EXPECT_EQ(cell->label->text(), rows->texts[path.row()]);
            EXPECT_FALSE(cell->isHidden());
            // The label is 8 points in from each side, so its text wraps at 375 - 16 = 359; the 16
            // added are the margins above and below.
            const double needed = cell->label->textHeightForWidth(375 - 16) + 16;
            EXPECT_EQ(cell->frame(), QRectF(0, expectedTop, 375, needed))
                << path.toString().toStdString();
            expectedTop += needed;
        }
        // The rows must cover the view from its top to its bottom, or to the end of the content
        // when the table is too short to fill the view.
        const QRectF view = table->bounds();
        EXPECT_LE(table->rectForRow(visible.front()).top(), view.top());
        EXPECT_GE(expectedTop, std::min(view.bottom(), table->contentSize().height()));
    }

    ui::Window window;
    ui::TableView* table = nullptr;
    std::shared_ptr<TableRows> rows = std::make_shared<TableRows>();
};

TEST_F(TableViewTest, AThousandRowsNeedOnlyAScreenfulOfCells) {
    load(1000);
    expectCellsMatchRows();
    const int firstScreen = table->createdCellCount();
    EXPECT_EQ(size_t(firstScreen), table->visibleCells().size());
    EXPECT_LT(firstScreen, 20);
    std::set<double> heights;
    for (ui::TableViewCell* cell : table->visibleCells())
        heights.insert(cell->frame().height());
    EXPECT_GE(heights.size(), 3u) << "the rows have varied heights";

    // Down in steps, then far down and back up: the same few cells serve every row.
    for (double y = 0; y < 6000; y += 250) {
        table->setContentOffset(QPointF(0, y));
        expectCellsMatchRows();
    }
    // Rows skipped by the jump may have only estimated heights, so the offset is compared with
    // where the table now puts row 900, not with a fixed number.
    table->scrollToRow(ui::IndexPath::forRow(900, 0), ui::TableView::ScrollPosition::Top, false);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), ui::IndexPath::forRow(900, 0));
    EXPECT_EQ(table->contentOffset().y(), table->rectForRow(ui::IndexPath::forRow(900, 0)).top());
    expectCellsMatchRows();
    testsupport::drag(window, QPointF(200, 100), QPointF(200, 600));
    expectCellsMatchRows();
    EXPECT_LE(table->createdCellCount(), firstScreen + 4);
    EXPECT_GT(TextCell::preparedCount, 40);

    // Every row shown was announced once and every row that left said so.
    std::map<ui::IndexPath, int> balance;
    // A row shown, gone and shown again ends at 1. A final 2 would mean two announcements without
    // a departure between them, and -1 a departure never announced. The map sorts by index path,
    // so the rows still at 1 come out in table order.
    for (const auto& [path, shown] : rows->displayEvents)
        balance[path] += shown ? 1 : -1;
    std::vector<ui::IndexPath> displayed;
    for (const auto& [path, count] : balance) {
        ASSERT_TRUE(count == 0 || count == 1) << path.toString().toStdString();
        if (count == 1)
            displayed.push_back(path);
    }
    EXPECT_EQ(displayed, table->indexPathsForVisibleRows());
}

TEST_F(TableViewTest, AJumpFarIntoRowsNeverMeasuredDrawsEveryRowInView) {
    // TableRows far shorter than their estimate: measuring the one that straddles the top moves the
    // content up into the row above, itself never measured, and so on for many rows.
    table->setEstimatedRowHeight(1000);
    for (int row = 0; row < 200; ++row)
        rows->texts.push_back(QString("row %1").arg(row));
    table->setDataSource(rows);
    table->setDelegate(rows);
    window.layoutIfNeeded();
    // By estimates alone this is 40 points into row 150, but the rows measured in the first layout
    // are shorter, so the offset falls in a later row.
    table->setContentOffset(QPointF(0, 150 * 1000 + 40));
    expectCellsMatchRows();
}

TEST_F(TableViewTest, MeasuredHeightsStayUntilUpdatesMeasureAgain) {
    load(20);
    const ui::IndexPath second = ui::IndexPath::forRow(1, 0);
    const ui::IndexPath third = ui::IndexPath::forRow(2, 0);
    auto* cell = static_cast<TextCell*>(table->cellForRow(second));
    ASSERT_NE(cell, nullptr);
    const double before = table->rectForRow(second).height();
    // Both the data and the visible label change, so the cell now needs more lines; laying out the
    // window alone must still not alter the row's height.
    rows->texts[1] += QString("more words ").repeated(30);
    cell->label->setText(rows->texts[1]);
    window.layoutIfNeeded();
    EXPECT_EQ(table->rectForRow(second).height(), before) << "the measured height is kept";

    table->beginUpdates();
    table->endUpdates();
    const double grown = table->rectForRow(second).height();
    EXPECT_GT(grown, before + 50);
    EXPECT_EQ(table->rectForRow(third).top(), table->rectForRow(second).bottom());
    expectCellsMatchRows();
}

// The steps build on one another: each starts from the texts and selection the one before left, so
// their order matters. In every step texts changes first, so that the data source already answers
// with the new count when the table is told.
TEST_F(TableViewTest, InsertDeleteAndReloadKeepTheCellsOnTheirRows) {
    load(40);
    table->setContentOffset(QPointF(0, 200));
    auto& texts = rows->texts;
    table->selectRow(ui::IndexPath::forRow(5, 0), false);
    struct Step {
        const char* name;
        std::function<void()> change;
        // Where the selection made at row 5 should be afterwards: the insertion above moves it to
        // 6, the deletion of row 4 back to 5.
        std::optional<int> selectedRow;
    };
    const Step steps[] = {
        {"insert above the view",
         [&] {
             texts.insert(texts.begin(), "new first row");
             table->insertRows({ui::IndexPath::forRow(0, 0)});
         },
         6},
        {"delete in view",
         [&] {
             texts.erase(texts.begin() + 4);
             table->deleteRows({ui::IndexPath::forRow(4, 0)});
         },
         5},
        {"reload in view",
         [&] {
             texts[5] = "reloaded";
             table->reloadRows({ui::IndexPath::forRow(5, 0)});
         },
         std::nullopt},
        {"batch: deletions by old rows, insertions by new ones",
         [&] {
             // Old row 3 sits at 2 once old row 1 is gone. Rows 0 1 2 3 4 5 6 become 0 2 4 5 6,
             // and the new text goes between 5 and 6. The table hears of the insertion first, so
             // the order of calls must not matter.
             texts.erase(texts.begin() + 1);
             texts.erase(texts.begin() + 2); // old row 3
             texts.insert(texts.begin() + 4, "inserted at four");
             table->performBatchUpdates([&] {
                 table->insertRows({ui::IndexPath::forRow(4, 0)});
                 table->deleteRows({ui::IndexPath::forRow(3, 0), ui::IndexPath::forRow(1, 0)});
             });
         },
         std::nullopt},
        {"counts that do not match reload everything",
         [&] {
             // Two texts go in but one insertion is reported: the table had 39 rows, expects 40
             // and finds 41.
             texts.insert(texts.begin() + 2, "two new");
             texts.insert(texts.begin() + 2, "rows");
             table->insertRows({ui::IndexPath::forRow(2, 0)});
         },
         std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int selectedBefore = int(table->indexPathsForSelectedRows().size());
        step.change();
        window.layoutIfNeeded();
        EXPECT_EQ(table->numberOfRows(0), int(texts.size()));
        expectCellsMatchRows();
        // Without an expected row, the check is only that no selection appears where there was
        // none before; the loop below still holds the cells to whatever selection the table
        // reports.
        if (step.selectedRow) {
            EXPECT_EQ(table->indexPathForSelectedRow(),
                      ui::IndexPath::forRow(*step.selectedRow, 0));
        } else if (selectedBefore == 0) {
            EXPECT_FALSE(table->indexPathForSelectedRow());
        }
        for (ui::TableViewCell* cell : table->visibleCells())
            EXPECT_EQ(cell->isSelected(),
                      table->indexPathForSelectedRow() == table->indexPathForCell(cell));
    }
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFingerAndMovesTheSelection) {
    load(10);
    const QRectF third = table->rectForRow(ui::IndexPath::forRow(2, 0));
    auto tap = [&](const QPointF& point) {
        testsupport::sendPointer(window, QEvent::MouseButtonPress, point);
        testsupport::sendPointer(window, QEvent::MouseButtonRelease, point);
    };
    tap(third.center());
    tap(table->rectForRow(ui::IndexPath::forRow(0, 0)).center());
    EXPECT_EQ(rows->selections,
              (std::vector{ui::IndexPath::forRow(2, 0), ui::IndexPath::forRow(0, 0)}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector{ui::IndexPath::forRow(0, 0)}));
    EXPECT_TRUE(table->cellForRow(ui::IndexPath::forRow(0, 0))->isSelected());
    EXPECT_FALSE(table->cellForRow(ui::IndexPath::forRow(2, 0))->isSelected());
}

TEST(TableViewSectionsTest, HeadersFollowTheirSectionsAndPlainTablesPinThem) {
    class Sections : public ui::TableViewDataSource {
    public:
        int numberOfSections(ui::TableView*) override { return 2; }
        int numberOfRowsInSection(ui::TableView*, int) override { return 20; }
        ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath&) override {
            return table->dequeueReusableCell("Row");
        }
        QString titleForHeaderInSection(ui::TableView*, int section) override {
            return section == 0 ? "First" : "Second";
        }
    };
    auto sections = std::make_shared<Sections>();
    for (const auto style : {ui::TableView::Style::Plain, ui::TableView::Style::Grouped}) {
        ui::Window window;
        auto* table = new ui::TableView(QRectF(0, 0, 375, 667), style);
        table->registerClass<ui::TableViewCell>("Row");
        table->setRowHeight(50);
        table->setTableHeaderView(new ui::View(QRectF(0, 0, 375, 100)));
        table->setDataSource(sections);
        window.addSubview(table);
        window.layoutIfNeeded();
        const double title = ui::TableViewHeaderFooterView::titleHeight;
        // The table header takes 100 points, then each section has its title and 20 rows of 50.
        // The second section therefore starts at 1100 plus one title, and the content ends at 2100
        // plus two.
        EXPECT_EQ(table->rectForRow(ui::IndexPath::forRow(0, 0)).top(), 100 + title);
        const QRectF second = table->rectForSection(1);
        EXPECT_EQ(second.top(), 100 + title + 20 * 50);
        EXPECT_EQ(table->contentSize().height(), 100 + 2 * (title + 20 * 50));

        // Plain: inside the second section, whose header stays at the top. Grouped: just
        // above it, where its header sits at the section's top.
        const bool plain = style == ui::TableView::Style::Plain;
        table->setContentOffset(QPointF(0, second.top() + (plain ? 200 : -100)));
        window.layoutIfNeeded();
        EXPECT_EQ(table->headerViewForSection(0), nullptr) << "out of view";
        auto* header = qobject_cast<ui::TableViewHeaderFooterView*>(table->headerViewForSection(1));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->textLabel()->text(), "Second");
        EXPECT_EQ(header->frame().top(), plain ? table->contentOffset().y() : second.top());
        // Plain: row 3 runs from the title plus 150 to the title plus 200, so it holds the offset
        // of 200 for a title of up to 50 points. Grouped: row 18 starts exactly 100 points above
        // the second section, and row 17, which ends there, no longer counts.
        EXPECT_EQ(table->indexPathsForVisibleRows().front(),
                  plain ? ui::IndexPath::forRow(3, 1) : ui::IndexPath::forRow(18, 0));
    }
}

TEST(TableViewRegistrationTest, IdentifiersAreBareClassNames) {
    EXPECT_EQ(ui::reuseIdentifier<TextCell>(), "TextCell");
    EXPECT_EQ(ui::reuseIdentifier<ui::TableViewCell>(), "TableViewCell");
    ui::TableView table;
    // Without an index path, an unknown identifier gives null; the form with a path stops the
    // program, as the next test shows.
    EXPECT_EQ(table.dequeueReusableCell("Unregistered"), nullptr);
    table.registerClass<ui::TableViewCell>();
    ui::TableViewCell* cell = table.dequeueReusableCell("TableViewCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "TableViewCell");
}

TEST(TableViewRegistrationDeathTest, DequeuingAnUnregisteredIdentifierStops) {
    // EXPECT_DEATH runs the block in a child process and matches its error output against a
    // regular expression, hence the escaped brackets. The path prints section first, so row 3 of
    // section 1 reads [1, 3].
    EXPECT_DEATH(
        {
            ui::TableView table;
            table.dequeueReusableCell("MissingCell", ui::IndexPath::forRow(3, 1));
        },
        "could not dequeue a cell with identifier MissingCell for index path \\[1, 3\\]");
}

} // namespace

#include "TableViewTest.moc"
