// Collection views: flow layout frames, reuse of cells while scrolling, batch updates,
// section headers and footers, decoration views of a custom layout and scrolling to an item.
#include "platform/ui/CollectionView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A cell that shows its item's text.
class CollectionTextCell : public ui::CollectionViewCell {
public:
    QString text;
    int reuses = 0;
    // Clears the old text, so a recycled cell that was not filled again would show up as empty in
    // the text comparisons instead of passing with a stale value.
    void prepareForReuse() override {
        ++reuses;
        text.clear();
    }
};

// A section header or footer that shows which one it is.
class Caption : public ui::CollectionReusableView {
public:
    QString text;
    void prepareForReuse() override { text.clear(); }
};

// Items given as sizes per section; the cells show "section.item" or a text from `texts`.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
public:
    // The data source's whole model: the outer length is the number of sections, each inner length
    // the number of items. A test changes it before or within the update it reports, because the
    // view checks the reported changes against these counts.
    std::vector<std::vector<QSizeF>> sizes;
    // May cover fewer sections than `sizes`; the sections beyond it fall back to "section.item". A
    // section that is covered needs a text for every item, since the lookup is not range-checked.
    std::vector<std::vector<QString>> texts;
    // This and the two spacings are handed to the layout as they are; left empty, they give the
    // layout no answer from the delegate.
    std::optional<ui::EdgeInsets> inset;
    std::optional<double> lineSpacing;
    std::optional<double> itemSpacing;
    std::map<int, QSizeF> headerSizes; // per section, in place of the layout's
    // Counts cells coming into view, as `ended` counts those leaving it, so the difference is the
    // number of cells on display at that moment.
    int displayed = 0;
    int ended = 0;

    int numberOfSections(ui::CollectionView*) override { return int(sizes.size()); }
    int numberOfItems(ui::CollectionView*, int section) override {
        return int(sizes[section].size());
    }
    ui::CollectionViewCell* cellForItem(ui::CollectionView* view,
                                        const ui::IndexPath& path) override {
        // The cast relies on the fixture registering a factory under this identifier that makes
        // nothing but CollectionTextCell.
        auto* cell =
            static_cast<CollectionTextCell*>(view->dequeueReusableCell("CollectionTextCell", path));
        // The text is written on every dequeue, because the cell may be new or may have been
        // cleared for reuse.
        cell->text = path.section < int(texts.size())
                         ? texts[path.section][path.item]
                         : QString("%1.%2").arg(path.section).arg(path.item);
        return cell;
    }
    ui::CollectionReusableView* viewForSupplementaryElement(ui::CollectionView* view,
                                                            const QString& kind,
                                                            const ui::IndexPath& path) override {
        auto* caption =
            static_cast<Caption*>(view->dequeueReusableSupplementaryView(kind, "Caption", path));
        // Naming both the kind and the section lets a test tell a header from a footer, and a view
        // that was asked for again from one that merely moved.
        caption->text =
            QString("%1 %2")
                .arg(kind == ui::CollectionView::elementKindSectionHeader ? "header" : "footer")
                .arg(path.section);
        return caption;
    }
    std::optional<QSizeF> referenceSizeForHeaderInSection(ui::CollectionView*,
                                                          ui::CollectionViewLayout*,
                                                          int section) override {
        // An entry wins even when its size is zero, which is how a test removes the header of one
        // section while the layout's size still serves the others.
        const auto found = headerSizes.find(section);
        return found != headerSizes.end() ? std::optional(found->second) : std::nullopt;
    }
    std::optional<QSizeF> sizeForItem(ui::CollectionView*, ui::CollectionViewLayout*,
                                      const ui::IndexPath& path) override {
        return sizes[path.section][path.item];
    }
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView*, ui::CollectionViewLayout*,
                                                  int) override {
        return inset;
    }
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView*,
                                                       ui::CollectionViewLayout*, int) override {
        return lineSpacing;
    }
    std::optional<double> minimumInteritemSpacingForSection(ui::CollectionView*,
                                                            ui::CollectionViewLayout*,
                                                            int) override {
        return itemSpacing;
    }
    void willDisplayCell(ui::CollectionView*, ui::CollectionViewCell*,
                         const ui::IndexPath&) override {
        ++displayed;
    }
    void didEndDisplayingCell(ui::CollectionView*, ui::CollectionViewCell*,
                              const ui::IndexPath&) override {
        ++ended;
    }
};

// A window with one collection view, wired to an Items model. A test constructs it, fills in
// `items` and then calls show(); the counters tell how many views the factories really made, as
// opposed to reused.
struct CollectionFixture {
    ui::Window window;
    std::shared_ptr<ui::CollectionViewFlowLayout> layout;
    ui::CollectionView* view;
    std::shared_ptr<Items> items = std::make_shared<Items>();
    int cellsMade = 0;
    int captionsMade = 0;

    CollectionFixture(const QSizeF& size, std::shared_ptr<ui::CollectionViewFlowLayout> flow =
                                              std::make_shared<ui::CollectionViewFlowLayout>())
        : layout(std::move(flow)) {
        view = new ui::CollectionView(QRectF(QPointF(0, 0), size), layout);
        // The factories capture `this` to count, so the fixture must stay at its address for as
        // long as the view can ask for cells.
        view->registerCellFactory("CollectionTextCell", [this] {
            ++cellsMade;
            return new CollectionTextCell();
        });
        // Headers and footers are registered separately by kind but share one identifier and one
        // counter, so captionsMade is the sum of both.
        for (const QString& kind : {ui::CollectionView::elementKindSectionHeader,
                                    ui::CollectionView::elementKindSectionFooter})
            view->registerSupplementaryViewFactory(kind, "Caption", [this] {
                ++captionsMade;
                return new Caption();
            });
        view->setDelegate(items);
        window.addSubview(view);
    }
    // The data source is attached here and not in the constructor, so the view does not ask for
    // counts before the test has filled the model. The layout pass at the end makes cells and
    // frames readable without running the event loop.
    void show() {
        view->setDataSource(items);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
    }
    // The item comes first and the section second, the reverse of IndexPath: cell(0, 1) is the
    // first item of section 1.
    CollectionTextCell* cell(int item, int section = 0) const {
        return static_cast<CollectionTextCell*>(view->cellForItem(ui::IndexPath{section, item}));
    }
    // The texts of the headers or footers shown, in section order.
    QStringList captions(const QString& kind) const {
        QStringList texts;
        for (ui::CollectionReusableView* shown : view->visibleSupplementaryViews(kind)) {
            EXPECT_FALSE(shown->isHidden());
            texts.push_back(static_cast<Caption*>(shown)->text);
        }
        return texts;
    }
};

std::vector<QSizeF> repeated(int count, QSizeF size) {
    return std::vector<QSizeF>(std::size_t(count), size);
}

} // namespace

TEST(CollectionViewFlowLayoutTest, PlacesItemsAsTheDelegateSizesThem) {
    using Direction = ui::CollectionViewFlowLayout::ScrollDirection;
    // Stands for a width that cannot be computed. In the last case it counts as 0 while the height
    // of 20 beside it is kept, and the -5 by -5 item becomes 0 by 0, centred on that line at y 10.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first case the insets leave 80 of 100 points, room for two 30-point items and a gap
    // of 10 but not for three. The pair spreads to x 10 and 60; the third item is centred alone at
    // x 35. The line is 40 tall, so the 20-point item on it starts at 5 + 10 = 15.
    const struct Case {
        const char* name;
        Direction direction;
        QSizeF viewSize;
        // In the order top, left, bottom, right: the first case's height is 5 + 40 + 10 + 20 + 8 =
        // 83.
        ui::EdgeInsets inset;
        // The gap between lines, along the scroll direction. In the carousel each item fills the
        // height and so is a line of its own, which puts the items at 10, 10 + 130 + 5 = 145 and
        // 280.
        double lineSpacing;
        // A minimum within a line, widened when the line has room to spare. The grid asks for 4,
        // but three 26-point items in 90 points end up (90 - 78) / 2 = 6 apart.
        double itemSpacing;
        std::vector<std::vector<QSizeF>> sizes;
        std::vector<QRectF> frames; // in index-path order
        QSizeF contentSize;
        // Off unless a case asks for it. With it on, the grid's last two items keep the columns at
        // 5 and 37; the second section has a single row, which spreads to 5 and 69 regardless.
        bool packsLastLine = false;
    } cases[] = {
        {"lines spread their items, a lone item is centred, items centre on the line",
         Direction::Vertical,
         {100, 300},
         {5, 10, 8, 10},
         10,
         10,
         {{{30, 20}, {30, 40}, {30, 20}}},
         {{10, 15, 30, 20}, {60, 5, 30, 40}, {35, 55, 30, 20}},
         {100, 83}},
        {"a grid's short last row stands under its columns; a section's only row still spreads",
         Direction::Vertical,
         {100, 300},
         {0, 5, 0, 5},
         4,
         4,
         {{{26, 26}, {26, 26}, {26, 26}, {26, 26}, {26, 26}}, {{26, 26}, {26, 26}}},
         {{5, 0, 26, 26},
          {37, 0, 26, 26},
          {69, 0, 26, 26},
          {5, 30, 26, 26},
          {37, 30, 26, 26},
          {5, 56, 26, 26},
          {69, 56, 26, 26}},
         {100, 82},
         true},
        {"a horizontal carousel",
         Direction::Horizontal,
         {375, 150},
         {0, 10, 0, 10},
         5,
         10,
         {repeated(3, {130, 150})},
         {{10, 0, 130, 150}, {145, 0, 130, 150}, {280, 0, 130, 150}},
         {420, 150}},
        {"full-width rows in two sections",
         Direction::Vertical,
         {200, 100},
         {0, 0, 8, 0},
         5,
         0,
         {{{200, 60}, {200, 30}}, {{200, 50}}},
         {{0, 0, 200, 60}, {0, 65, 200, 30}, {0, 103, 200, 50}},
         {200, 161}},
        {"an item wider than the view has a line of its own",
         Direction::Vertical,
         {100, 100},
         {},
         0,
         0,
         {{{150, 10}, {50, 10}, {50, 10}}},
         {{0, 0, 150, 10}, {0, 10, 50, 10}, {50, 10, 50, 10}},
         {100, 20}},
        {"sizes that are no sizes count as zero",
         Direction::Vertical,
         {100, 100},
         {},
         0,
         10,
         {{{nan, 20}, {-5, -5}}},
         {{0, 0, 0, 20}, {100, 10, 0, 0}},
         {100, 20}},
    };
    for (const Case& test : cases) {
        // A new layout and fixture for each case, so that no setting or cached frame carries over
        // to the next one.
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->setScrollDirection(test.direction);
        layout->setPacksLastLine(test.packsLastLine);
        CollectionFixture fixture(test.viewSize, layout);
        fixture.items->sizes = test.sizes;
        fixture.items->inset = test.inset;
        fixture.items->lineSpacing = test.lineSpacing;
        fixture.items->itemSpacing = test.itemSpacing;
        fixture.show();
        std::vector<QRectF> frames;
        // Flattens sections into one list in the same order as `frames`, so a single comparison
        // covers count, order and position.
        for (int section = 0; section < int(test.sizes.size()); ++section)
            for (int item = 0; item < int(test.sizes[section].size()); ++item)
                frames.push_back(
                    fixture.view->layoutAttributesForItem(ui::IndexPath{section, item})->frame);
        EXPECT_EQ(frames, test.frames) << test.name;
        EXPECT_EQ(fixture.view->contentSize(), test.contentSize) << test.name;
    }
}

TEST(CollectionViewTest, ScrollingReusesAboutAScreenfulOfCells) {
    CollectionFixture fixture(QSizeF(375, 667));
    fixture.items->sizes = {repeated(1000, {100, 100})};
    fixture.show();
    // Lines of three 100-point items, 10 points apart: 7 lines meet a 667-point view.
    EXPECT_EQ(fixture.view->visibleCells().size(), 21u);
    const int firstScreenful = fixture.cellsMade;
    EXPECT_EQ(firstScreenful, 21);

    // Steps of 37 points are shorter than the 110 from one line to the next, so no line is skipped
    // and cells leave and enter gradually. At most 7 lines meet the view at once; the bound below
    // allows one further line of three cells.
    for (double y = 0; y <= 30000; y += 37)
        fixture.view->setContentOffset(QPointF(0, y));
    EXPECT_LE(fixture.cellsMade, firstScreenful + 3);

    fixture.view->setContentOffset(QPointF(0, 11000)); // line 100 starts here
    const auto paths = fixture.view->indexPathsForVisibleItems();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), (ui::IndexPath{0, 300}));
    EXPECT_EQ(paths.back(), (ui::IndexPath{0, 320}));
    for (const ui::IndexPath& path : paths) {
        CollectionTextCell* cell = fixture.cell(path.item);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, QString("0.%1").arg(path.item));
        EXPECT_TRUE(cell->frame().intersects(fixture.view->bounds()));
        EXPECT_FALSE(cell->isHidden());
    }
    // Holds only if every cell that scrolled away was reported as ended exactly as often as it was
    // reported as displayed, over the whole journey.
    EXPECT_EQ(fixture.items->displayed - fixture.items->ended, int(paths.size()));
    EXPECT_EQ(fixture.view->indexPathForItem(QPointF(50, 11050)), (ui::IndexPath{0, 300}));
}

TEST(CollectionViewTest, BatchUpdatesKeepTheCellsThatStayAndReportTheirEnd) {
    // Lets the frames be read straight after an update, as final positions and not as the start of
    // a movement.
    ui::setAnimationsCompleteImmediately(true);
    CollectionFixture fixture(QSizeF(375, 667));
    Items& items = *fixture.items;
    // Full-width rows of 40 points with the default gap of 10, so rows start every 50 points. All
    // eight fit into the view, and every item has a cell to compare.
    items.sizes = {repeated(6, {375, 40}), repeated(2, {375, 40})};
    items.texts = {{"a", "b", "c", "d", "e", "f"}, {"g", "h"}};
    fixture.show();
    // Kept as a pointer, because only identity can show that the cell was moved; a new cell with
    // the same text would look alike.
    CollectionTextCell* cellOfD = fixture.cell(3);
    ASSERT_NE(cellOfD, nullptr);

    std::vector<bool> completions;
    // The model changes inside the block, together with the reports. The section has six items
    // before and after, 6 - 1 + 1, so `sizes` needs no change and the batch adds up.
    fixture.view->performBatchUpdates(
        [&] {
            items.texts[0] = {"new", "a", "b", "d", "E", "f"};
            // Deletes and reloads name old places, inserts new ones: 2 is "c" and 4 is "e",
            // whatever order the calls come in. "d" loses one item before it and gains one, so it
            // stays at 3.
            fixture.view->deleteItems({{0, 2}});
            fixture.view->insertItems({{0, 0}});
            fixture.view->reloadItems({{0, 4}});
        },
        [&](bool finished) { completions.push_back(finished); });
    EXPECT_EQ(fixture.cell(3), cellOfD); // moved, not made again
    EXPECT_EQ(fixture.cell(3)->frame().top(), 3 * 50);
    QStringList shown;
    for (int item = 0; item < 6; ++item)
        shown.push_back(fixture.cell(item)->text);
    // The cells that stayed still have their earlier texts; just "new" and "E" had to be fetched
    // for this list to come out right.
    EXPECT_EQ(shown, (QStringList{"new", "a", "b", "d", "E", "f"}));
    // The completion may come after the call returns. Waiting for it also keeps `completions`
    // alive for the callback that captured it by reference.
    EXPECT_TRUE(waitFor([&] { return !completions.empty(); }));
    EXPECT_EQ(completions, std::vector<bool>{true});

    // A section goes; the one after it moves up.
    CollectionTextCell* cellOfG = fixture.cell(0, 1);
    items.sizes.erase(items.sizes.begin());
    items.texts.erase(items.texts.begin());
    // An update outside performBatchUpdates stands as a batch of its own, and its results are
    // checked at once. The model was shortened first, since the new counts are read from it.
    fixture.view->deleteSections({0});
    EXPECT_EQ(fixture.view->numberOfSections(), 1);
    EXPECT_EQ(fixture.cell(0, 0), cellOfG);
    EXPECT_EQ(fixture.view->visibleCells().size(), 2u);

    // Counts that do not add up: everything is asked for again.
    items.sizes[0].push_back({375, 40});
    items.texts[0].push_back("i");
    // One delete from two items should leave one, but the model now says three. The view drops the
    // report and reloads, which is why "g" is still there in the list below.
    fixture.view->deleteItems({{0, 0}});
    // The reload is carried out in a layout pass, so the cells are read after one.
    fixture.window.layoutIfNeeded();
    QStringList after;
    for (ui::CollectionViewCell* cell : fixture.view->visibleCells())
        after.push_back(static_cast<CollectionTextCell*>(cell)->text);
    EXPECT_EQ(after, (QStringList{"g", "h", "i"}));
    ui::setAnimationsCompleteImmediately(false);
}

TEST(CollectionViewTest, SectionHeadersAndFootersSurroundTheirSectionsItems) {
    const QString header = ui::CollectionView::elementKindSectionHeader;
    const QString footer = ui::CollectionView::elementKindSectionFooter;
    CollectionFixture fixture(QSizeF(200, 300));
    fixture.layout->setHeaderReferenceSize({999, 30}); // spans the view whatever its width
    fixture.layout->setFooterReferenceSize({0, 20});
    // Section 0 has its header at 0 to 30, a 5-point inset, items from 35 to 115, another inset,
    // and its footer at 120 to 140. Section 1 has no header, so its item starts at 145. The last
    // footer runs from 290 to 310 and still meets the 300-point view.
    fixture.items->sizes = {repeated(2, {200, 40}), repeated(1, {200, 40}), repeated(1, {200, 40})};
    fixture.items->inset = ui::EdgeInsets{5, 0, 5, 0};
    fixture.items->lineSpacing = 0;
    fixture.items->headerSizes[1] = {200, 0}; // no header for the middle section
    fixture.show();

    // An empty frame means that the element must not exist at all: neither attributes in the
    // layout nor a view on screen.
    const struct {
        QString kind;
        int section;
        std::optional<QRectF> frame;
    } cases[] = {
        {header, 0, QRectF(0, 0, 200, 30)},
        {footer, 0, QRectF(0, 120, 200, 20)},
        {header, 1, std::nullopt},
        {footer, 1, QRectF(0, 190, 200, 20)},
        {header, 2, QRectF(0, 210, 200, 30)},
        {footer, 2, QRectF(0, 290, 200, 20)},
    };
    for (const auto& test : cases) {
        // A header or footer belongs to a whole section and is addressed here with item 0.
        const ui::IndexPath path{test.section, 0};
        const auto attributes =
            fixture.view->layoutAttributesForSupplementaryElement(test.kind, path);
        ui::CollectionReusableView* shown = fixture.view->supplementaryView(test.kind, path);
        // Presence is asserted for both before either pointer is used; the `continue` below then
        // leaves out the elements that are rightly absent.
        ASSERT_EQ(attributes != nullptr, test.frame.has_value())
            << qPrintable(test.kind) << test.section;
        ASSERT_EQ(shown != nullptr, test.frame.has_value())
            << qPrintable(test.kind) << test.section;
        if (!test.frame)
            continue;
        EXPECT_EQ(attributes->representedElementCategory(),
                  ui::CollectionViewLayoutAttributes::Category::SupplementaryView);
        EXPECT_EQ(attributes->frame, *test.frame) << qPrintable(test.kind) << test.section;
        // The frame is compared in the attributes and again on the view, so a layout that is right
        // but not applied would fail here.
        EXPECT_EQ(shown->frame(), *test.frame) << qPrintable(test.kind) << test.section;
    }
    EXPECT_EQ(fixture.view->layoutAttributesForItem({0, 0})->frame, QRectF(0, 35, 200, 40));
    EXPECT_EQ(fixture.view->layoutAttributesForItem({1, 0})->frame, QRectF(0, 145, 200, 40));
    EXPECT_EQ(fixture.view->contentSize(), QSizeF(200, 310));
    EXPECT_EQ(fixture.captions(header), (QStringList{"header 0", "header 2"}));
    EXPECT_EQ(fixture.captions(footer), (QStringList{"footer 0", "footer 1", "footer 2"}));
    EXPECT_FALSE(fixture.view->indexPathForItem(QPointF(100, 10))); // a header

    // Scrolling along the lines, a header is as wide as its reference size and as tall as
    // the view.
    auto across = std::make_shared<ui::CollectionViewFlowLayout>();
    across->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    across->setHeaderReferenceSize({25, 999});
    CollectionFixture carousel(QSizeF(300, 100), across);
    // Items as tall as the view make one column each. The header takes the first 25 points, which
    // moves the first item to x 25.
    carousel.items->sizes = {repeated(2, {50, 100})};
    carousel.items->itemSpacing = 0;
    carousel.items->lineSpacing = 0;
    carousel.show();
    EXPECT_EQ(carousel.view->supplementaryView(header, {0, 0})->frame(), QRectF(0, 0, 25, 100));
    EXPECT_EQ(carousel.cell(0)->frame(), QRectF(25, 0, 50, 100));
}

TEST(CollectionViewTest, SectionHeadersAndFootersFollowTheirSectionsAndAreReused) {
    ui::setAnimationsCompleteImmediately(true);
    const QString header = ui::CollectionView::elementKindSectionHeader;
    const QString footer = ui::CollectionView::elementKindSectionFooter;
    CollectionFixture fixture(QSizeF(200, 450));
    fixture.layout->setHeaderReferenceSize({0, 30});
    fixture.layout->setFooterReferenceSize({0, 20});
    fixture.items->lineSpacing = 0;
    // Sections of 150 points: header, two 50-point items, footer.
    for (int section = 0; section < 100; ++section)
        fixture.items->sizes.push_back(repeated(2, {200, 50}));
    // Three sections of 150 points fill the 450-point view exactly; the fourth begins on its lower
    // edge and is not shown.
    fixture.show();
    EXPECT_EQ(fixture.captions(header), (QStringList{"header 0", "header 1", "header 2"}));
    EXPECT_EQ(fixture.captions(footer), (QStringList{"footer 0", "footer 1", "footer 2"}));

    // Deleting the first section moves the others up with their views; a reloaded section's
    // header is asked for again.
    ui::CollectionReusableView* headerOf1 = fixture.view->supplementaryView(header, {1, 0});
    fixture.items->sizes.erase(fixture.items->sizes.begin());
    // Both indexes are old ones. Old section 1 becomes 0, and old section 2, the reloaded one,
    // becomes 1.
    fixture.view->performBatchUpdates([&] {
        fixture.view->deleteSections({0});
        fixture.view->reloadSections({2});
    });
    EXPECT_EQ(fixture.view->supplementaryView(header, {0, 0}), headerOf1);
    EXPECT_EQ(headerOf1->frame(), QRectF(0, 0, 200, 30));
    const auto* reloaded = static_cast<Caption*>(fixture.view->supplementaryView(header, {1, 0}));
    ASSERT_NE(reloaded, nullptr);
    // Before the batch this place belonged to "header 2", so the new text shows that the data
    // source was asked again. A header that merely moves keeps its text.
    EXPECT_EQ(reloaded->text, "header 1");

    // At most four headers and four footers meet the view at once.
    for (double y = 0; y <= 14000; y += 37)
        fixture.view->setContentOffset(QPointF(0, y));
    // The count includes the six made for the first screenful, so scrolling through the list may
    // add at most two.
    EXPECT_LE(fixture.captionsMade, 8);
    fixture.view->setContentOffset(QPointF(0, 50 * 150 + 100)); // within section 50's items
    // The view runs from 7600 to 8050. Section 50's header ended at 7530 and is gone, while its
    // footer at 7630 is in sight; section 53 shows its header at 7950 but not its footer at 8080.
    EXPECT_EQ(fixture.captions(header), (QStringList{"header 51", "header 52", "header 53"}));
    EXPECT_EQ(fixture.captions(footer), (QStringList{"footer 50", "footer 51", "footer 52"}));

    // Reloading with fewer sections leaves only theirs.
    fixture.items->sizes.resize(1);
    // The content shrinks to 150 points while the offset is 7600, so the view also has to return
    // to the start for the remaining header and footer to appear.
    fixture.view->reloadData();
    fixture.window.layoutIfNeeded();
    EXPECT_EQ(fixture.captions(header), (QStringList{"header 0"}));
    EXPECT_EQ(fixture.captions(footer), (QStringList{"footer 0"}));
    EXPECT_EQ(fixture.view->supplementaryView(header, {51, 0}), nullptr);
    ui::setAnimationsCompleteImmediately(false);
}

namespace {

// apply() is only declared here, because its body needs the complete NotedAttributes, which
// follows.
class Marker : public ui::CollectionReusableView {
public:
    QString appliedNote;
    void apply(const ui::CollectionViewLayoutAttributes& attributes) override;
};

// Attributes with a field of the layout's own. The note reaches the marker only if the view passes
// on the object with its real type instead of a plain copy of the base.
class NotedAttributes : public ui::CollectionViewLayoutAttributes {
public:
    using CollectionViewLayoutAttributes::CollectionViewLayoutAttributes;
    QString note;
};

void Marker::apply(const ui::CollectionViewLayoutAttributes& attributes) {
    // Attributes of another type give a null pointer and an empty note, which also clears what a
    // reused marker showed before.
    const auto* noted = dynamic_cast<const NotedAttributes*>(&attributes);
    appliedNote = noted ? noted->note : QString();
}

// A flow layout with a 10-point marker at the left of every even item.
class MarkedLayout : public ui::CollectionViewFlowLayout {
public:
    // The answer to the deletion query. It stays empty in these tests, which look at how often the
    // question is asked.
    std::vector<ui::IndexPath> deletions;
    int deletionQueries = 0;
    // Goes up each time the view asks for the elements in a rectangle, which makes a needless
    // repeat of the layout visible.
    int elementQueries = 0;
    // The name must match the one given to the attributes below, as it links them to the view
    // class to create.
    MarkedLayout() { registerDecorationView<Marker>("Marker"); }
    // Takes the flow layout's elements and appends a marker for each even item among them, so the
    // markers cover the same rectangle as the cells.
    std::vector<Attributes> layoutAttributesForElements(const QRectF& rect) override {
        ++elementQueries;
        auto found = CollectionViewFlowLayout::layoutAttributesForElements(rect);
        // Fixed before the loop, because the loop appends to `found`. A marker carries the even
        // path of its item, so visiting the markers too would add more of them without end.
        const std::size_t cells = found.size();
        for (std::size_t index = 0; index < cells; ++index) {
            const ui::IndexPath path = found[index]->indexPath();
            if (path.item % 2)
                continue;
            auto marker = std::make_shared<NotedAttributes>(
                ui::CollectionViewLayoutAttributes::Category::DecorationView, "Marker", path);
            // Uses the item's top in content coordinates, so the marker scrolls along with its
            // item.
            marker->frame = QRectF(0, found[index]->frame.top(), 10, 10);
            // Puts the marker in front of the cells, which the tests confirm by finding a marker
            // as the last subview.
            marker->zIndex = 1;
            marker->note = QString("item %1").arg(path.item);
            found.push_back(marker);
        }
        return found;
    }
    std::vector<ui::IndexPath> indexPathsToDeleteForDecorationView(const QString&) override {
        ++deletionQueries;
        return deletions;
    }
};

} // namespace

TEST(CollectionViewTest, ACustomLayoutPlacesDecorationViews) {
    ui::setAnimationsCompleteImmediately(true);
    auto layout = std::make_shared<MarkedLayout>();
    CollectionFixture fixture(QSizeF(200, 300), layout);
    // Rows of 40 points without gaps: 300 / 40 = 7.5, so items 0 to 7 meet the view.
    fixture.items->sizes = {repeated(50, {200, 40})};
    fixture.items->lineSpacing = 0;
    fixture.show();
    auto markers = fixture.view->visibleDecorationViews();
    ASSERT_EQ(markers.size(), 4u); // items 0, 2, 4, 6 of the 8 in sight
    QStringList notes;
    for (ui::CollectionReusableView* marker : markers) {
        notes.push_back(static_cast<Marker*>(marker)->appliedNote);
        EXPECT_EQ(marker->frame().size(), QSizeF(10, 10));
    }
    EXPECT_EQ(notes, (QStringList{"item 0", "item 2", "item 4", "item 6"}));
    EXPECT_EQ(markers[1]->frame().top(), 80);
    EXPECT_NE(dynamic_cast<Marker*>(fixture.view->subviews().back()), nullptr); // above the cells

    // Scrolling reuses markers too.
    fixture.view->setContentOffset(QPointF(0, 800));
    EXPECT_EQ(fixture.view->visibleDecorationViews().size(), 4u);
    EXPECT_EQ(static_cast<Marker*>(fixture.view->visibleDecorationViews().front())->appliedNote,
              "item 20");

    // Deleting asks the layout which markers go.
    fixture.items->sizes[0].pop_back();
    // The deleted item is far out of sight, yet the layout is asked once. The insert that follows
    // must leave the count at 1.
    fixture.view->deleteItems({{0, 49}});
    EXPECT_EQ(layout->deletionQueries, 1);
    fixture.items->sizes[0].push_back({200, 40});
    fixture.view->insertItems({{0, 49}});
    EXPECT_EQ(layout->deletionQueries, 1);
    ui::setAnimationsCompleteImmediately(false);
}

// Placing the markers above the cells, as each pass does, is no change of layout: a list that
// showed them laid itself out again on every turn of the event loop, for as long as it showed.
TEST(CollectionViewTest, ViewsAboveTheCellsLeaveTheListSettled) {
    auto layout = std::make_shared<MarkedLayout>();
    CollectionFixture fixture(QSizeF(200, 300), layout);
    fixture.items->sizes = {repeated(50, {200, 40})};
    fixture.items->lineSpacing = 0;
    fixture.show();
    ASSERT_EQ(fixture.view->visibleDecorationViews().size(), 4u);
    // The pass that showing the cells asked for.
    QCoreApplication::sendPostedEvents();
    // The baseline is taken after the pending events are delivered; otherwise the one pass still
    // due from showing the list would count as a repeat.
    const int queries = layout->elementQueries;
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(layout->elementQueries, queries);
    // The markers must still be in front, so the list has not become quiet by giving up their
    // order.
    EXPECT_NE(dynamic_cast<Marker*>(fixture.view->subviews().back()), nullptr);
}

TEST(CollectionViewTest, ScrollToItemPlacesItWithinTheContent) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    CollectionFixture fixture(QSizeF(375, 44), layout);
    // Items as tall as the view stand in columns of 80 points, which gives 20 * 80 = 1600 points
    // of content for a view of 375.
    fixture.items->sizes = {repeated(20, {80, 44})};
    fixture.items->itemSpacing = 0;
    fixture.items->lineSpacing = 0;
    fixture.show();
    // Centring item 10 gives 840 - 187.5 = 652.5. For item 0 the same sum is negative and is held
    // at 0; for item 19 it is 1372.5, beyond the last possible offset of 1600 - 375 = 1225, and is
    // held there.
    const struct {
        int item;
        int position;
        double offset;
    } cases[] = {
        {10, ui::CollectionView::CenteredHorizontally, 10 * 80 + 40 - 187.5},
        {0, ui::CollectionView::CenteredHorizontally, 0},
        {19, ui::CollectionView::CenteredHorizontally, 20 * 80 - 375},
        {5, ui::CollectionView::Left, 400},
        {12, ui::CollectionView::Right, 13 * 80 - 375},
    };
    for (const auto& test : cases) {
        // Scrolls without animation, so the offset is final and the item's cell is expected as
        // soon as the call returns.
        fixture.view->scrollToItem(ui::IndexPath{0, test.item}, test.position, false);
        EXPECT_EQ(fixture.view->contentOffset(), QPointF(test.offset, 0)) << test.item;
        EXPECT_NE(fixture.cell(test.item), nullptr) << test.item;
    }
}
