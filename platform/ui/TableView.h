// A vertical list of rows in sections, with section headers and footers and a header and
// footer view for the whole table.
//
// Only the rows in view exist as cells: when the content moves, the table asks its data
// source for the cells of the rows that come into view (the data source dequeues them by
// identifier, which hands out cells that left the view before it makes new ones) and keeps
// the cells that leave. The delegate hears "will display" before a cell shows and "did end
// displaying" after it left.
//
// Heights: a fixed height from the delegate or `rowHeight`; with `automaticDimension` the
// row sizes itself: it counts with its estimate until its cell first shows, then with the
// cell's measured height, which is kept until the row is reloaded or `beginUpdates` /
// `endUpdates` measures the rows in view again. When a row above the top edge changes its
// height, the content offset follows so that what is in view stays in place.
//
// Updates: inserting, deleting and reloading rows and sections apply at once, or together at
// `endUpdates` (deletions and reloads by the old positions, insertions by the new ones, as on
// the platform). When the data source's counts do not match the updates, the table says so
// in the log and reloads everything instead of stopping the program.
//
// Registration: `registerClass<T>()` registers a cell class under its bare class name;
// dequeuing an identifier that nothing was registered under with an index path is a
// programming error that stops the program; without one it returns null.
#pragma once

#include "platform/ui/BatchUpdate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QString>
#include <map>
#include <optional>

namespace ui {

class TableView;
class TapGestureRecognizer;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRowsInSection(TableView*, int section) = 0;
    virtual TableViewCell* cellForRowAt(TableView*, const IndexPath& indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView*, int section) {
        (void)section;
        return {};
    }
};

/// Every operation is optional; the table's own values apply where one answers nothing.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAt(TableView*, const IndexPath&) { return {}; }
    virtual std::optional<double> estimatedHeightForRowAt(TableView*, const IndexPath&) {
        return {};
    }
    virtual std::optional<double> heightForHeaderInSection(TableView*, int) { return {}; }
    virtual std::optional<double> heightForFooterInSection(TableView*, int) { return {}; }
    virtual View* viewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual View* viewForFooterInSection(TableView*, int) { return nullptr; }
    virtual void willDisplay(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didEndDisplaying(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didSelectRowAt(TableView*, const IndexPath&) {}
    virtual void didDeselectRowAt(TableView*, const IndexPath&) {}
};

class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    /// Row animations are accepted for the callers' sake; rows change without animation here.
    enum class RowAnimation { None, Automatic, Fade, Top, Bottom, Left, Right, Middle };
    /// A height that means "size the row (or header) from its content".
    static constexpr double automaticDimension = -1;

    explicit TableView(const QRectF& frame = QRectF(), Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    // Heights.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    /// Views above the first and below the last section, at their own frames' heights.
    View* tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(View* view);
    View* tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(View* view);

    // Separators: a hairline along the bottom of every row, inset as each cell says.
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);

    // Registration and dequeuing.
    template <class Cell> void registerClass(const QString& identifier = reuseIdentifier<Cell>()) {
        registerCellFactory(identifier, [identifier] {
            return new Cell(TableViewCell::Style::Default, identifier);
        });
    }
    template <class HeaderFooter>
    void registerHeaderFooterClass(const QString& identifier = reuseIdentifier<HeaderFooter>()) {
        registerHeaderFooterFactory(identifier,
                                    [identifier] { return new HeaderFooter(identifier); });
    }
    void registerCellFactory(const QString& identifier, std::function<TableViewCell*()> factory);
    void registerHeaderFooterFactory(const QString& identifier,
                                     std::function<TableViewHeaderFooterView*()> factory);
    /// A kept or new cell; null when nothing is registered under `identifier`.
    TableViewCell* dequeueReusableCell(const QString& identifier);
    /// A kept or new cell; stops the program when nothing is registered under `identifier`.
    TableViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);
    TableViewHeaderFooterView* dequeueReusableHeaderFooterView(const QString& identifier);
    /// How many cells the registered classes made so far (all identifiers).
    int createdCellCount() const;

    // Data and updates.
    void reloadData();
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRows(int section) const;
    void beginUpdates();
    void endUpdates();
    /// The updates of `updates` together, then `completion` on the next turn of the loop.
    void performBatchUpdates(const std::function<void()>& updates,
                             const std::function<void(bool)>& completion = {});
    void insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation = RowAnimation::None);
    void deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation = RowAnimation::None);
    void reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation = RowAnimation::None);
    void insertSections(const std::vector<int>& sections, RowAnimation = RowAnimation::None);
    void deleteSections(const std::vector<int>& sections, RowAnimation = RowAnimation::None);
    void reloadSections(const std::vector<int>& sections, RowAnimation = RowAnimation::None);

    // Geometry and the rows in view.
    QRectF rectForRow(const IndexPath& indexPath) const;
    QRectF rectForSection(int section) const;
    std::optional<IndexPath> indexPathForRow(const QPointF& point) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    /// The cell of a row in view, if any.
    TableViewCell* cellForRow(const IndexPath& indexPath) const;
    /// The rows whose rectangles meet the visible area, in order.
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::vector<TableViewCell*> visibleCells() const;
    /// The header or footer view of a section while it is in view.
    View* headerViewForSection(int section) const;
    View* footerViewForSection(int section) const;
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    /// Selects from code: the delegate hears nothing, as on the platform.
    void selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                   ScrollPosition position = ScrollPosition::None);
    void deselectRow(const IndexPath& indexPath, bool animated);
    /// Selects the row as a tap on it does (Return or Space on the keyboard's focus): the
    /// delegate hears of it.
    void chooseRow(const IndexPath& indexPath);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void frameSizeChanged(const QSizeF& before) override;

private:
    struct Row {
        double height = 0;
        bool selfSizing = false;
        bool measured = false; ///< a self-sizing row whose cell was measured
    };
    struct Section {
        std::vector<Row> rows;
        std::vector<double> rowTops; ///< in content coordinates
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        double height = 0;
    };

    std::shared_ptr<TableViewDataSource> source() const { return dataSource_.lock(); }
    void rebuildModel();
    Row makeRow(const IndexPath& indexPath) const;
    Section makeSection(int section) const;
    bool isSelfSizing(const IndexPath& indexPath) const;
    double headerHeightFor(int section, bool footer) const;
    bool isValid(const IndexPath& indexPath) const;
    std::vector<IndexPath> rowsIn(const QRectF& area) const;
    void recomputePositions();
    double rowsTop() const;
    void placeTableViews(double sectionsEnd);
    void queueUpdate();
    void applyUpdates(const BatchUpdate& updates);
    /// The view of type T that `queue` hands out for `identifier`, or null when the registered
    /// factory makes another type. A reused view is prepared for reuse; a new one is named,
    /// hidden and handed to `place`, which puts it in the table.
    template <typename T, typename Place>
    static T* dequeueAs(ReuseQueue& queue, const QString& identifier, Place place);
    void remeasure();
    void tile();
    /// Shows the row's cell; returns whether measuring it moved the rows.
    bool showCell(const IndexPath& indexPath);
    void retireCell(const IndexPath& indexPath, TableViewCell* cell);
    void showSeparator(TableViewCell* cell) const;
    /// Keeps a self-sizing row's measured height; returns whether it changed.
    bool setMeasuredHeight(const IndexPath& indexPath, double height);
    void tileSectionViews();
    void retireSectionViews(const std::function<bool(int key)>& leaving);
    void tapped();

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = automaticDimension;
    double estimatedRowHeight_ = TableViewCell::defaultHeight;
    double sectionHeaderHeight_ = automaticDimension;
    double sectionFooterHeight_ = automaticDimension;
    QPointer<View> tableHeaderView_;
    QPointer<View> tableFooterView_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = TableViewCell::defaultSeparatorColor;

    ReuseQueue cellQueue_;
    ReuseQueue headerFooterQueue_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    bool tiling_ = false;
    bool offsetMovedWhileTiling_ = false;
    int updateDepth_ = 0;
    BatchUpdate pendingUpdates_;
    std::map<IndexPath, TableViewCell*> visibleCells_;
    /// Shown section headers (key: section) and footers (key: -1 - section).
    std::map<int, View*> sectionViews_;
    std::vector<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::shared_ptr<TapGestureRecognizer> tap_;
};

} // namespace ui
