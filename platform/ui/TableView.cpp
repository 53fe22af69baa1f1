/*
 * Shows a data source's sections and rows in a scroll view, with cells only for the rows in view.
 * The answers of the data source and delegate become `sections_`, a model of heights and tops, and
 * lookups, scrolling and layout read that model. Setters that affect the model clear `loaded_`,
 * and the next layout reloads and then calls `tile`, which matches cells and section views to the
 * visible bounds. Leaving views go back to reuse queues. Edits are collected in `pendingUpdates_`
 * and carry kept rows, cells and selection over to the new numbering, or fall back to a full
 * reload when the counts disagree.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/UILog.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <set>

namespace ui {

namespace {

// The identifier of the header views the table makes itself for section titles.
const QString titleHeaderIdentifier = QStringLiteral("ui.TableView.title");
// Passes of laying out the rows in view beyond one per row: a pass starts over only after it
// measured a row for the first time or the content moved under it, so this bounds only a
// delegate that moves the content at every scroll.
constexpr int extraTilingPasses = 8;

// Headers and footers share one map, headers under the section number and footers under a negative
// key: section 0 gives -1 and section 2 gives -3. Plain negation would make the footer of section
// 0 collide with its header.
int footerKey(int section) {
    return -1 - section;
}

} // namespace

TableView::TableView(const QRectF& frame, Style style) : ScrollView(frame), style_(style) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == Style::Grouped ? Color::white(0.94) : Color::whiteColor());
    headerFooterQueue_.registerFactory(
        titleHeaderIdentifier, [] { return new TableViewHeaderFooterView(titleHeaderIdentifier); });
    // The handler holds the table through a guarded pointer, because the recognizer is shared and
    // could outlive it.
    tap_ = std::make_shared<TapGestureRecognizer>(
        [guard = QPointer<TableView>(this)](GestureRecognizer&) {
            if (guard)
                guard->tapped();
        });
    // Taps select rows without taking the touch from what is in the cell.
    tap_->setCancelsTouchesInView(false);
    addGestureRecognizer(tap_);
}

TableView::~TableView() = default;

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    // The old model stays until the next layout, so several setters called in a row cost one
    // reload.
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    // The scroll view gets the same object, so one delegate receives both the scrolling and the
    // row callbacks.
    ScrollView::setDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

// Heights.

void TableView::setRowHeight(double height) {
    // A negative height makes rows size themselves, unless the delegate gives a height for the
    // row.
    rowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height) {
    // Only self-sizing rows use this, until they are measured; zero or less falls back to the
    // default cell height.
    estimatedRowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    // A negative value means no fixed height: `headerHeightFor` then looks for a section title.
    sectionHeaderHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setTableHeaderView(View* view) {
    // Setting the same view again keeps it in place and only recomputes the positions, which is
    // how a changed height of the view reaches the rows.
    if (tableHeaderView_ && tableHeaderView_ != view)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view)
        addSubview(view);
    recomputePositions();
    setNeedsLayout();
}

void TableView::setTableFooterView(View* view) {
    if (tableFooterView_ && tableFooterView_ != view)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view)
        addSubview(view);
    recomputePositions();
    setNeedsLayout();
}

// Separators.

void TableView::setSeparatorStyle(SeparatorStyle style) {
    // Only cells on screen need the change now; the others get their separator in `showCell`.
    separatorStyle_ = style;
    for (const auto& [indexPath, cell] : visibleCells_)
        showSeparator(cell);
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    for (const auto& [indexPath, cell] : visibleCells_)
        showSeparator(cell);
}

void TableView::showSeparator(TableViewCell* cell) const {
    cell->showSeparator(separatorStyle_ == SeparatorStyle::None
                            ? std::nullopt
                            : std::optional<Color>(separatorColor_));
}

// Registration and dequeuing.

void TableView::registerCellFactory(const QString& identifier,
                                    std::function<TableViewCell*()> factory) {
    // An empty factory is passed on as empty. Wrapped in the lambda below it would count as a real
    // factory and throw when called.
    if (!factory) {
        cellQueue_.registerFactory(identifier, {});
        return;
    }
    cellQueue_.registerFactory(identifier,
                               [factory = std::move(factory)]() -> View* { return factory(); });
}

void TableView::registerHeaderFooterFactory(const QString& identifier,
                                            std::function<TableViewHeaderFooterView*()> factory) {
    if (!factory) {
        headerFooterQueue_.registerFactory(identifier, {});
        return;
    }
    headerFooterQueue_.registerFactory(
        identifier, [factory = std::move(factory)]() -> View* { return factory(); });
}

// Takes a view from the queue and checks its type. A new view gets its identifier, is hidden and
// is placed in the table; a reused one was hidden when it was retired and is still a subview, so
// it is only reset. A view of another type is deleted and null returned.
template <typename T, typename Place>
T* TableView::dequeueAs(ReuseQueue& queue, const QString& identifier, Place place) {
    View* view = queue.dequeue(identifier);
    auto* typed = qobject_cast<T*>(view);
    if (!typed) {
        delete view;
        return nullptr;
    }
    if (queue.lastWasReused()) {
        typed->prepareForReuse();
        return typed;
    }
    typed->setReuseIdentifier(identifier);
    typed->setHidden(true);
    place(typed);
    return typed;
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
    // Owned by the table from the start, hidden until it shows a row.
    return dequeueAs<TableViewCell>(cellQueue_, identifier, [this](TableViewCell* cell) {
        insertSubview(cell, 0); // below the section headers
    });
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier,
                                              const IndexPath& indexPath) {
    TableViewCell* cell = dequeueReusableCell(identifier);
    // The overload without an index path returns null for an unknown identifier; this one ends the
    // program, so its callers need no check.
    if (!cell)
        qFatal("could not dequeue a cell with identifier %s for index path %s: register a cell "
               "class for the identifier first",
               qPrintable(identifier), qPrintable(indexPath.toString()));
    return cell;
}

TableViewHeaderFooterView* TableView::dequeueReusableHeaderFooterView(const QString& identifier) {
    return dequeueAs<TableViewHeaderFooterView>(
        headerFooterQueue_, identifier,
        [this](TableViewHeaderFooterView* header) { addSubview(header); });
}

int TableView::createdCellCount() const {
    return cellQueue_.totalCreated();
}

// The model: sections, rows and their positions.

bool TableView::isSelfSizing(const IndexPath& indexPath) const {
    // The delegate's answer wins over `rowHeight_`: any height from it settles the matter, and a
    // negative one means self-sizing. With no answer the table's own value decides in the same
    // way.
    if (auto listener = delegate())
        if (const auto height = listener->heightForRowAt(const_cast<TableView*>(this), indexPath))
            return *height < 0;
    return rowHeight_ < 0;
}

// Chooses between a fixed and an estimated height. With `rowHeight_` at 44, a delegate answer of
// 60 gives a fixed 60, no answer gives a fixed 44, and -1 gives a self-sizing row that starts from
// an estimate.
TableView::Row TableView::makeRow(const IndexPath& indexPath) const {
    auto* self = const_cast<TableView*>(this);
    auto listener = delegate();
    Row row;
    if (listener)
        if (const auto height = listener->heightForRowAt(self, indexPath); height && *height >= 0) {
            row.height = *height;
            return row;
        }
    if (!isSelfSizing(indexPath)) {
        row.height = rowHeight_;
        return row;
    }
    // The estimate counts as the row's height in all positions until `showCell` measures the real
    // cell.
    row.selfSizing = true;
    std::optional<double> estimate;
    if (listener)
        estimate = listener->estimatedHeightForRowAt(self, indexPath);
    if (!estimate || *estimate <= 0)
        estimate = estimatedRowHeight_ > 0 ? estimatedRowHeight_ : TableViewCell::defaultHeight;
    row.height = *estimate;
    return row;
}

// The first source with an answer wins: the delegate, the table's value, then for headers only the
// standard height if the section has a title. Negative values count as no answer, while zero is an
// answer and means no view, as `tileSectionViews` skips empty rectangles.
double TableView::headerHeightFor(int section, bool footer) const {
    auto* self = const_cast<TableView*>(this);
    if (auto listener = delegate()) {
        const auto height = footer ? listener->heightForFooterInSection(self, section)
                                   : listener->heightForHeaderInSection(self, section);
        if (height && *height >= 0)
            return *height;
    }
    const double tableValue = footer ? sectionFooterHeight_ : sectionHeaderHeight_;
    if (tableValue >= 0)
        return tableValue;
    if (!footer)
        if (auto data = source(); data && !data->titleForHeaderInSection(self, section).isEmpty())
            return TableViewHeaderFooterView::titleHeight;
    return 0;
}

TableView::Section TableView::makeSection(int section) const {
    Section made;
    auto data = source();
    // A negative count from the data source is treated as an empty section.
    const int rows =
        data ? std::max(0, data->numberOfRowsInSection(const_cast<TableView*>(this), section)) : 0;
    made.rows.reserve(rows);
    for (int row = 0; row < rows; ++row)
        made.rows.push_back(makeRow(IndexPath::forRow(row, section)));
    made.headerHeight = headerHeightFor(section, false);
    made.footerHeight = headerHeightFor(section, true);
    return made;
}

void TableView::rebuildModel() {
    // Measured heights are lost here, so every self-sizing row starts again from its estimate.
    // Cells on screen are not touched; that is left to the caller.
    sections_.clear();
    auto data = source();
    const int sections = data ? std::max(0, data->numberOfSections(this)) : 0;
    sections_.reserve(sections);
    for (int section = 0; section < sections; ++section)
        sections_.push_back(makeSection(section));
    recomputePositions();
}

double TableView::rowsTop() const {
    return tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
}

// Must run after any change of a height, because the lookups search `rowTops` and expect it sorted
// and current. With a table header of 50, a section header of 20, rows of 44 and 60 and a footer
// of 10, the section starts at 50, its rows at 70 and 114, and its height is 134, so the next
// section starts at 184.
void TableView::recomputePositions() {
    double y = rowsTop();
    for (Section& section : sections_) {
        section.top = y;
        y += section.headerHeight;
        section.rowTops.resize(section.rows.size());
        for (size_t row = 0; row < section.rows.size(); ++row) {
            section.rowTops[row] = y;
            y += section.rows[row].height;
        }
        y += section.footerHeight;
        section.height = y - section.top;
    }
    placeTableViews(y);
    const double footer = tableFooterView_ ? tableFooterView_->frame().height() : 0;
    setContentSize(QSizeF(size().width(), y + footer));
}

// Both views keep their own height and get only the table's width and their place.
void TableView::placeTableViews(double sectionsEnd) {
    const double width = size().width();
    if (tableHeaderView_)
        tableHeaderView_->setFrame(QRectF(0, 0, width, tableHeaderView_->frame().height()));
    if (tableFooterView_)
        tableFooterView_->setFrame(
            QRectF(0, sectionsEnd, width, tableFooterView_->frame().height()));
}

int TableView::numberOfRows(int section) const {
    // Counts come from the loaded model, which can differ from the data source until a reload or
    // an update is applied.
    return section >= 0 && section < int(sections_.size()) ? int(sections_[section].rows.size())
                                                           : 0;
}

bool TableView::isValid(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(sections_.size()) &&
           indexPath.row() >= 0 && indexPath.row() < int(sections_[indexPath.section].rows.size());
}

QRectF TableView::rectForRow(const IndexPath& indexPath) const {
    // `scrollToRow` relies on the null rectangle to recognise a row that does not exist.
    if (!isValid(indexPath))
        return QRectF();
    const Section& section = sections_[indexPath.section];
    return QRectF(0, section.rowTops[indexPath.row()], size().width(),
                  section.rows[indexPath.row()].height);
}

QRectF TableView::rectForSection(int section) const {
    if (section < 0 || section >= int(sections_.size()))
        return QRectF();
    return QRectF(0, sections_[section].top, size().width(), sections_[section].height);
}

std::optional<IndexPath> TableView::indexPathForRow(const QPointF& point) const {
    if (point.x() < 0 || point.x() >= size().width())
        return std::nullopt;
    for (size_t index = 0; index < sections_.size(); ++index) {
        const Section& section = sections_[index];
        if (point.y() < section.top || point.y() >= section.top + section.height)
            continue;
        // Finds the first row that starts below the point, so the one before it holds the point.
        // With tops 70 and 114, y = 113 gives row 0 and y = 114 gives row 1. Rows of zero height
        // share their top with the next row and are passed over.
        const auto after =
            std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y());
        if (after == section.rowTops.begin())
            return std::nullopt; // the section's header
        const int row = int(after - section.rowTops.begin()) - 1;
        if (point.y() >= section.rowTops[row] + section.rows[row].height)
            return std::nullopt; // the section's footer
        return IndexPath::forRow(row, int(index));
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::rowsIn(const QRectF& area) const {
    std::vector<IndexPath> rows;
    for (size_t index = 0; index < sections_.size(); ++index) {
        const Section& section = sections_[index];
        if (section.top >= area.bottom() || section.top + section.height <= area.top())
            continue;
        // The first row that ends below the top of the area.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), area.top());
        // Steps back to the row that covers the top edge: with tops 70 and 114 and an area from
        // 100, the search stops at row 1 and row 0 is the start. When the area begins above the
        // first row, the start is row 0. The loop drops rows of zero height, so these never get a
        // cell.
        int row = first == section.rowTops.begin() ? 0 : int(first - section.rowTops.begin()) - 1;
        for (; row < int(section.rows.size()) && section.rowTops[row] < area.bottom(); ++row)
            if (section.rows[row].height > 0 &&
                section.rowTops[row] + section.rows[row].height > area.top())
                rows.push_back(IndexPath::forRow(row, int(index)));
    }
    return rows;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // A cell that has been retired is no longer in the map and gives no index path, even if the
    // caller still holds it.
    for (const auto& [indexPath, shown] : visibleCells_)
        if (shown == cell)
            return indexPath;
    return std::nullopt;
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const {
    const auto found = visibleCells_.find(indexPath);
    return found == visibleCells_.end() ? nullptr : found->second;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    // Computed from positions, so it can name a row whose cell has not been made yet, unlike
    // `visibleCells`.
    return rowsIn(bounds());
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [indexPath, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

View* TableView::headerViewForSection(int section) const {
    const auto found = sectionViews_.find(section);
    return found == sectionViews_.end() ? nullptr : found->second;
}

View* TableView::footerViewForSection(int section) const {
    const auto found = sectionViews_.find(footerKey(section));
    return found == sectionViews_.end() ? nullptr : found->second;
}

// Loading and showing rows.

void TableView::reloadData() {
    // The old cells are set aside first, because retiring them calls the delegate, which may ask
    // the table about its rows.
    auto shown = std::move(visibleCells_);
    // A moved-from map has no guaranteed content, so it is cleared explicitly.
    visibleCells_.clear();
    // A full reload drops the selection without telling the delegate; edits through `applyUpdates`
    // keep it.
    selected_.clear();
    rebuildModel();
    // Set before the cells are retired, so that a delegate that scrolls from its callback does not
    // start a second reload.
    loaded_ = true;
    // The rows in view already answer for the new data while the old cells leave.
    for (const auto& [indexPath, cell] : shown)
        retireCell(indexPath, cell);
    retireSectionViews([](int) { return true; });
    // New cells are made in the next layout pass and not here.
    setNeedsLayout();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!loaded_)
        reloadData();
    tile();
}

void TableView::contentOffsetDidChange() {
    if (!loaded_)
        return;
    // A move while the rows are being laid out (a measured row above the top moves the
    // content) makes the running layout look at the rows in view again.
    if (tiling_)
        offsetMovedWhileTiling_ = true;
    else
        tile();
}

void TableView::frameSizeChanged(const QSizeF& before) {
    ScrollView::frameSizeChanged(before);
    // A change of height alone leaves all row heights valid.
    if (before.width() == size().width())
        return;
    // Wrapped content has other heights at another width: measure the rows again as they
    // show, counting meanwhile with the heights they had.
    for (Section& section : sections_)
        for (Row& row : section.rows)
            row.measured = false;
    // Heights are unchanged at this point, but the content size and the table's header and footer
    // take the new width from here.
    recomputePositions();
    for (const auto& [indexPath, cell] : visibleCells_)
        cell->setFrame(rectForRow(indexPath));
}

void TableView::tile() {
    // Data source and delegate calls made below can lead back here; the running layout must not be
    // entered twice.
    if (tiling_ || !loaded_)
        return;
    tiling_ = true;
    // Measuring a row that straddles the top moves the content, which may bring another row
    // never measured into view, and so on up the list: the passes go on until every row in
    // view has its cell, however far a fast drag went.
    size_t passes = extraTilingPasses;
    for (const Section& section : sections_)
        passes += section.rows.size();
    for (size_t pass = 0; pass < passes; ++pass) {
        offsetMovedWhileTiling_ = false;
        // Asked afresh in each pass, since a measured row or a moved offset changes which rows are
        // in view.
        const std::vector<IndexPath> wanted = rowsIn(bounds());
        const std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
        for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
            if (wantedSet.count(it->first)) {
                ++it;
                continue;
            }
            // The entry is copied because erasing destroys it, and it is erased first so that the
            // delegate, called while the cell retires, no longer finds it as visible.
            const auto [indexPath, cell] = *it;
            it = visibleCells_.erase(it);
            retireCell(indexPath, cell);
        }
        bool moved = false;
        for (const IndexPath& indexPath : wanted) {
            if (visibleCells_.count(indexPath))
                continue;
            if (showCell(indexPath)) {
                // The remaining `wanted` rows are out of date: if a row estimated at 44 measures
                // 100, everything below slides down by 56 and the last rows may have left the
                // view.
                moved = true; // a measured height moved the rows: look again
                break;
            }
        }
        if (!moved && !offsetMovedWhileTiling_)
            break;
    }
    // Cells placed in an earlier pass may have been shifted by a row measured later, so the frames
    // are settled once at the end.
    for (const auto& [indexPath, cell] : visibleCells_) {
        const QRectF rect = rectForRow(indexPath);
        if (cell->frame() != rect)
            cell->setFrame(rect);
    }
    // Section views come last, as their places depend on the final row heights and offset.
    tileSectionViews();
    tiling_ = false;
}

// Gets a cell for a row that has none and puts it on screen. Returns true when measuring it
// changed the row's height, which tells `tile` to start its pass again.
bool TableView::showCell(const IndexPath& indexPath) {
    auto data = source();
    TableViewCell* cell = data ? data->cellForRowAt(this, indexPath) : nullptr;
    // The row stays empty and is not recorded, so the data source is asked for it again at the
    // next `tile`.
    if (!cell) {
        qCWarning(uiLog, "The table's data source gave no cell for row %s",
                  qPrintable(indexPath.toString()));
        return false;
    }
    // A dequeued cell is already a subview; one the data source made itself is added here, beneath
    // the section headers.
    if (cell->superview() != this)
        insertSubview(cell, 0);
    // Recorded before the delegate hears of it, so `cellForRow` finds the cell from within
    // `willDisplay`.
    visibleCells_[indexPath] = cell;
    showSeparator(cell);
    const bool selected =
        std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end();
    // Set in both cases, because a reused cell may still carry the selection of its former row.
    cell->setSelected(selected);
    bool moved = false;
    Row& row = sections_[indexPath.section].rows[indexPath.row()];
    if (row.selfSizing && !row.measured)
        moved = setMeasuredHeight(indexPath, cell->fittingHeight(size().width()));
    // The frame is read after measuring, which may have changed the height.
    cell->setFrame(rectForRow(indexPath));
    cell->setHidden(false);
    if (auto listener = delegate())
        listener->willDisplay(this, cell, indexPath);
    return moved;
}

void TableView::retireCell(const IndexPath& indexPath, TableViewCell* cell) {
    if (!cell)
        return;
    cell->setHidden(true);
    // A queued cell stays in the table as a hidden subview, ready for the next row with its
    // identifier.
    if (cellQueue_.isRegistered(cell->reuseIdentifier())) {
        cellQueue_.enqueue(cell->reuseIdentifier(), cell);
    } else {
        // A cell made outside the queue cannot be handed out again.
        cell->removeFromSuperview();
        // Deletion waits for the event loop, so the cell is still valid in the delegate call
        // below.
        cell->deleteLater();
    }
    if (auto listener = delegate())
        listener->didEndDisplaying(this, cell, indexPath);
}

bool TableView::setMeasuredHeight(const IndexPath& indexPath, double height) {
    Row& row = sections_[indexPath.section].rows[indexPath.row()];
    // Marked even when the height is kept, so that the row is not measured each time it comes into
    // view. An infinite, undefined or negative result leaves the estimate in place.
    row.measured = true;
    const double before = row.height;
    if (height == before || !std::isfinite(height) || height < 0)
        return false;
    // Example: a row starts at 900, the offset is 1000, and its height goes from 44 to 100. All
    // rows after it move down by 56, so the offset is shifted by 56 as well and they stay where
    // they were on screen.
    const double top = sections_[indexPath.section].rowTops[indexPath.row()];
    row.height = height;
    recomputePositions();
    // A row that starts above the visible top grows upwards, so that what is in view stays.
    if (top < contentOffset().y())
        shiftContentOffset(QPointF(0, height - before));
    return true;
}

// Places section headers and footers for the current offset and retires those out of view. Runs
// with each `tile`, since a pinned header moves with every scroll.
void TableView::tileSectionViews() {
    const QRectF visible = bounds();
    auto* self = this;
    auto listener = delegate();
    auto data = source();
    std::set<int> wanted;
    for (size_t index = 0; index < sections_.size(); ++index) {
        const Section& section = sections_[index];
        const int number = int(index);
        const double bottom = section.top + section.height;
        QRectF header(0, section.top, size().width(), section.headerHeight);
        if (style_ == Style::Plain) {
            // Plain tables keep a section's header at the top while its rows pass under it.
            const double pinned = contentOffset().y() + adjustedContentInset().top;
            header.moveTop(std::max(section.top, std::min(pinned, bottom - section.footerHeight -
                                                                      section.headerHeight)));
        }
        const QRectF footer(0, bottom - section.footerHeight, size().width(), section.footerHeight);
        for (const auto& [key, rect, isFooter] :
             {std::tuple{number, header, false}, std::tuple{footerKey(number), footer, true}}) {
            // Sections with no header or footer height end here and the delegate is not asked for
            // a view.
            if (rect.height() <= 0 || !rect.intersects(visible))
                continue;
            wanted.insert(key);
            View* view = nullptr;
            if (const auto found = sectionViews_.find(key); found != sectionViews_.end())
                view = found->second;
            // The delegate is asked only when a view is not yet shown; while it stays in view it
            // is just moved.
            if (!view) {
                if (listener)
                    view = isFooter ? listener->viewForFooterInSection(self, number)
                                    : listener->viewForHeaderInSection(self, number);
                // Titles are the fallback for headers only, when the delegate gives no view.
                if (!view && !isFooter && data) {
                    const QString title = data->titleForHeaderInSection(self, number);
                    if (!title.isEmpty()) {
                        auto* titled = dequeueReusableHeaderFooterView(titleHeaderIdentifier);
                        titled->textLabel()->setText(title);
                        view = titled;
                    }
                }
                if (!view)
                    continue;
                if (view->superview() != this)
                    addSubview(view);
                view->setHidden(false);
                sectionViews_[key] = view;
            }
            if (view->frame() != rect)
                view->setFrame(rect);
        }
    }
    retireSectionViews([&wanted](int key) { return !wanted.count(key); });
}

// Removes the section views whose key the predicate accepts; keys are those of `footerKey` for
// footers and section numbers for headers.
void TableView::retireSectionViews(const std::function<bool(int)>& leaving) {
    for (auto it = sectionViews_.begin(); it != sectionViews_.end();) {
        if (!leaving(it->first)) {
            ++it;
            continue;
        }
        View* view = it->second;
        it = sectionViews_.erase(it);
        auto* reusable = qobject_cast<TableViewHeaderFooterView*>(view);
        // Only header views with a registered identifier are recycled. Any other view from the
        // delegate is deleted, so the table takes it over and the delegate must not keep it for
        // later.
        if (reusable && headerFooterQueue_.isRegistered(reusable->reuseIdentifier())) {
            reusable->setHidden(true);
            headerFooterQueue_.enqueue(reusable->reuseIdentifier(), reusable);
        } else if (view) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    }
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    // Positions are needed now, not at the next layout.
    if (!loaded_)
        reloadData();
    // Rows measured on the way can move the target; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const QRectF rect = rectForRow(indexPath);
        if (rect.isNull())
            return;
        const EdgeInsets insets = adjustedContentInset();
        const QRectF visible = bounds();
        // The height left between the insets. For a row from 1000 to 1044, a view 600 high and a
        // top inset of 100, Top gives an offset of 900, Bottom 444, and Middle 1022 - 100 - 250 =
        // 672, which puts the row's centre at 350, midway between 100 and 600.
        const double shown = visible.height() - insets.top - insets.bottom;
        double y = visible.top();
        switch (position) {
        case ScrollPosition::Top:
            y = rect.top() - insets.top;
            break;
        case ScrollPosition::Middle:
            y = rect.center().y() - insets.top - shown / 2;
            break;
        case ScrollPosition::Bottom:
            y = rect.bottom() - visible.height() + insets.bottom;
            break;
        case ScrollPosition::None:
            // Moves only when the row is cut off, and then just far enough to bring it to the
            // nearer edge.
            if (rect.top() < visible.top() + insets.top)
                y = rect.top() - insets.top;
            else if (rect.bottom() > visible.bottom() - insets.bottom)
                y = rect.bottom() - visible.height() + insets.bottom;
            break;
        }
        // Rows near either end may not reach the wanted place, since the offset stays within the
        // scrollable range.
        y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
        if (y == contentOffset().y())
            return;
        // Without animation the offset change runs `tile` at once and may measure rows, so the
        // next round computes the target again from the new positions.
        setContentOffset(QPointF(contentOffset().x(), y), animated);
        // An animated scroll gets a single target, as later rounds would restart it.
        if (animated)
            return;
    }
}

// Updates.

void TableView::beginUpdates() {
    // Calls nest: edits only gather until the outermost `endUpdates` brings the depth back to 0.
    ++updateDepth_;
}

void TableView::endUpdates() {
    // A call without a matching `beginUpdates` is ignored, so the depth cannot go negative.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ > 0)
        return;
    // The pending set is emptied before it is applied, so an edit made from a callback starts a
    // new set and does not join the one in progress.
    applyUpdates(std::exchange(pendingUpdates_, {}));
    // Runs even if nothing was edited, so an empty pair of begin and end makes the table ask for
    // its heights again.
    remeasure();
}

void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    const std::function<void(bool)>& completion) {
    beginUpdates();
    if (updates)
        updates();
    endUpdates();
    // The completion runs from the event loop, after this method has returned, and is dropped if
    // the table is destroyed before then.
    if (completion)
        QTimer::singleShot(0, this, [completion] { completion(true); });
}

// The animation argument is ignored here and in the methods below: edits show at once.
void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    pendingUpdates_.insertedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    pendingUpdates_.deletedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    pendingUpdates_.reloadedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::insertSections(const std::vector<int>& sections, RowAnimation) {
    pendingUpdates_.insertedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation) {
    pendingUpdates_.deletedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation) {
    pendingUpdates_.reloadedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::queueUpdate() {
    // Outside a batch each call is applied on its own, so the data source must already reflect
    // exactly that one change. Such a call does not run `remeasure`.
    if (updateDepth_ == 0)
        applyUpdates(std::exchange(pendingUpdates_, {}));
}

// Turns the old model into the new one without losing measured heights, cells on screen or the
// selection of rows that remain. The data source must already give the new counts when this runs.
void TableView::applyUpdates(const BatchUpdate& updates) {
    if (updates.empty())
        return;
    if (!loaded_) {
        setNeedsLayout(); // the first layout loads everything anyway
        return;
    }
    auto data = source();
    if (!data)
        return;
    // The counts before come from the model and those after from the data source; the mapping must
    // lead from one to the other.
    std::vector<int> countsBefore, countsAfter;
    for (const Section& section : sections_)
        countsBefore.push_back(int(section.rows.size()));
    for (int section = 0; section < std::max(0, data->numberOfSections(this)); ++section)
        countsAfter.push_back(std::max(0, data->numberOfRowsInSection(this, section)));
    const auto mapping = updates.mapping(countsBefore, countsAfter);
    if (!mapping) {
        qCWarning(uiLog, "The table's updates do not match the counts of its data source; "
                         "reloading all rows");
        // This also loses the selection and the measured heights, which a matching update would
        // have kept.
        reloadData();
        return;
    }
    // Kept rows keep their measured heights; the others are made afresh.
    std::vector<Section> sections(countsAfter.size());
    // Turns the mapping round, to hold for each new section its old number, or -1 if it must be
    // built afresh. With the first of three sections deleted, the mapping -1, 0, 1 becomes 1, 2.
    // Reloaded sections are left at -1 on purpose.
    std::vector<int> sectionSource(countsAfter.size(), -1);
    for (int old = 0; old < int(countsBefore.size()); ++old)
        if (mapping->sections[old] >= 0 && !updates.reloadedSections.contains(old))
            sectionSource[mapping->sections[old]] = old;
    for (int target = 0; target < int(sections.size()); ++target) {
        const int old = sectionSource[target];
        if (old < 0) {
            sections[target] = makeSection(target);
            continue;
        }
        // The same inversion for rows: three rows with the middle one deleted map to 0, -1, 1,
        // which gives the sources 0 and 2. A row left at -1 is inserted or changed and gets a new
        // entry.
        std::vector<int> rowSource(countsAfter[target], -1);
        for (int row = 0; row < countsBefore[old]; ++row)
            if (const int to = mapping->items[old][row]; to >= 0)
                rowSource[to] = row;
        Section& section = sections[target];
        for (int row = 0; row < countsAfter[target]; ++row)
            section.rows.push_back(rowSource[row] >= 0 ? sections_[old].rows[rowSource[row]]
                                                       : makeRow(IndexPath::forRow(row, target)));
        // Heights of headers and footers are asked again even for kept sections, as a title may
        // have come or gone.
        section.headerHeight = headerHeightFor(target, false);
        section.footerHeight = headerHeightFor(target, true);
    }
    sections_ = std::move(sections);
    recomputePositions();
    // Cells of kept rows move with them; the others leave.
    auto shown = std::move(visibleCells_);
    visibleCells_.clear();
    // Leaving cells are collected first and retired only after model, cells and selection all use
    // the new numbering, because retiring calls the delegate.
    std::vector<std::pair<IndexPath, TableViewCell*>> leaving;
    for (const auto& [from, cell] : shown) {
        if (const auto to = mapping->item(from))
            visibleCells_[*to] = cell;
        else
            leaving.emplace_back(from, cell);
    }
    // Selected rows are renumbered with their data; those without a new place drop out without a
    // delegate call.
    std::vector<IndexPath> selected;
    for (const IndexPath& from : selected_)
        if (const auto to = mapping->item(from))
            selected.push_back(*to);
    selected_ = selected;
    for (const auto& [from, cell] : leaving)
        retireCell(from, cell);
    // Section views are stored by section number, which may now mean another section, so all are
    // retired and `tile` asks for them again.
    retireSectionViews([](int) { return true; });
    tile();
}

void TableView::remeasure() {
    if (!loaded_)
        return;
    // Fixed heights are asked again; rows in view measure their cells again.
    for (size_t index = 0; index < sections_.size(); ++index) {
        // Self-sizing rows keep the height they have, so those out of view do not fall back to
        // their estimates.
        Section& section = sections_[index];
        section.headerHeight = headerHeightFor(int(index), false);
        section.footerHeight = headerHeightFor(int(index), true);
        for (size_t row = 0; row < section.rows.size(); ++row)
            if (!section.rows[row].selfSizing)
                section.rows[row] = makeRow(IndexPath::forRow(int(row), int(index)));
    }
    // Must come before the measuring, which compares each row's top with the offset to decide
    // whether to move the content.
    recomputePositions();
    // Measuring may move the content and so change the rows in view: skip cells that left.
    for (const auto& [indexPath, cell] : std::map(visibleCells_))
        if (cellForRow(indexPath) == cell &&
            sections_[indexPath.section].rows[indexPath.row()].selfSizing)
            setMeasuredHeight(indexPath, cell->fittingHeight(size().width()));
    // Rows that became shorter may have let others into view, and these need cells.
    tile();
}

// Selection.

void TableView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    // Goes over a copy, since `deselectRow` removes entries from `selected_`.
    if (!allows)
        for (const IndexPath& indexPath : std::vector(selected_))
            deselectRow(indexPath, false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty())
        return std::nullopt;
    // `selected_` is in the order of selection, so with several rows selected this gives the
    // topmost one, not the first chosen.
    return *std::min_element(selected_.begin(), selected_.end());
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    std::vector<IndexPath> selected = selected_;
    std::sort(selected.begin(), selected.end());
    return selected;
}

void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                          ScrollPosition position) {
    // An empty index path clears the whole selection, also when several rows may be selected. The
    // delegate hears nothing of changes made here; `chooseRow` is the way that reports them.
    if (!allowsMultipleSelection_ || !indexPath)
        for (const IndexPath& other : std::vector(selected_))
            if (!indexPath || other != *indexPath)
                deselectRow(other, animated);
    if (!indexPath || !isValid(*indexPath))
        return;
    // Each row is held at most once, however often it is selected.
    if (std::find(selected_.begin(), selected_.end(), *indexPath) == selected_.end())
        selected_.push_back(*indexPath);
    // A row out of view has no cell to change; `showCell` applies the selection when it comes into
    // view.
    if (TableViewCell* cell = cellForRow(*indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), indexPath), selected_.end());
    if (TableViewCell* cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapped() {
    // A touch that stopped the table's motion was meant for scrolling and must not choose a row.
    if (!allowsSelection_ || touchStoppedMotion())
        return;
    if (const auto indexPath = indexPathForRow(tap_->location(this)))
        chooseRow(*indexPath);
}

// Does what a tap on a row does and tells the delegate. With multiple selection a second tap
// removes the row again; with single selection a tap on the selected row leaves it selected and
// reports it once more.
void TableView::chooseRow(const IndexPath& indexPath) {
    if (!allowsSelection_ || !isValid(indexPath))
        return;
    auto listener = delegate();
    const bool wasSelected =
        std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end();
    if (allowsMultipleSelection_ && wasSelected) {
        deselectRow(indexPath, false);
        if (listener)
            listener->didDeselectRowAt(this, indexPath);
        return;
    }
    // The other rows are deselected here although `selectRow` would do it too, because only here
    // does the delegate hear of each one, and before it hears of the new selection.
    if (!allowsMultipleSelection_)
        for (const IndexPath& other : std::vector(selected_))
            if (other != indexPath) {
                deselectRow(other, false);
                if (listener)
                    listener->didDeselectRowAt(this, other);
            }
    selectRow(indexPath, false);
    if (listener)
        listener->didSelectRowAt(this, indexPath);
}

} // namespace ui
