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
// How many times laying out the rows in view starts over when measured heights moved them.
constexpr int maximumTilingPasses = 8;

int footerKey(int section) {
    return -1 - section;
}

} // namespace

TableView::TableView(const QRectF& frame, Style style) : ScrollView(frame), m_style(style) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == Style::Grouped ? Color::white(0.94) : Color::whiteColor());
    m_headerFooterQueue.registerFactory(
        titleHeaderIdentifier, [] { return new TableViewHeaderFooterView(titleHeaderIdentifier); });
    m_tap = std::make_shared<TapGestureRecognizer>(
        [guard = QPointer<TableView>(this)](GestureRecognizer&) {
            if (guard)
                guard->tapped();
        });
    // Taps select rows without taking the touch from what is in the cell.
    m_tap->setCancelsTouchesInView(false);
    addGestureRecognizer(m_tap);
}

TableView::~TableView() = default;

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    m_dataSource = dataSource;
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
    m_loaded = false;
    setNeedsLayout();
}

// Heights.

void TableView::setRowHeight(double height) {
    m_rowHeight = height;
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height) {
    m_estimatedRowHeight = height;
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    m_sectionHeaderHeight = height;
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    m_sectionFooterHeight = height;
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setTableHeaderView(View* view) {
    if (m_tableHeaderView && m_tableHeaderView != view)
        m_tableHeaderView->removeFromSuperview();
    m_tableHeaderView = view;
    if (view)
        addSubview(view);
    recomputePositions();
    setNeedsLayout();
}

void TableView::setTableFooterView(View* view) {
    if (m_tableFooterView && m_tableFooterView != view)
        m_tableFooterView->removeFromSuperview();
    m_tableFooterView = view;
    if (view)
        addSubview(view);
    recomputePositions();
    setNeedsLayout();
}

// Separators.

void TableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    for (const auto& [indexPath, cell] : m_visibleCells)
        showSeparator(cell);
}

void TableView::setSeparatorColor(const Color& color) {
    m_separatorColor = color;
    for (const auto& [indexPath, cell] : m_visibleCells)
        showSeparator(cell);
}

void TableView::showSeparator(TableViewCell* cell) const {
    cell->showSeparator(m_separatorStyle == SeparatorStyle::None
                            ? std::nullopt
                            : std::optional<Color>(m_separatorColor));
}

// Registration and dequeuing.

void TableView::registerCellFactory(const QString& identifier,
                                    std::function<TableViewCell*()> factory) {
    if (!factory) {
        m_cellQueue.registerFactory(identifier, {});
        return;
    }
    m_cellQueue.registerFactory(identifier,
                                [factory = std::move(factory)]() -> View* { return factory(); });
}

void TableView::registerHeaderFooterFactory(const QString& identifier,
                                            std::function<TableViewHeaderFooterView*()> factory) {
    if (!factory) {
        m_headerFooterQueue.registerFactory(identifier, {});
        return;
    }
    m_headerFooterQueue.registerFactory(
        identifier, [factory = std::move(factory)]() -> View* { return factory(); });
}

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
    return dequeueAs<TableViewCell>(m_cellQueue, identifier, [this](TableViewCell* cell) {
        insertSubview(cell, 0); // below the section headers
    });
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier,
                                              const IndexPath& indexPath) {
    TableViewCell* cell = dequeueReusableCell(identifier);
    if (!cell)
        qFatal("could not dequeue a cell with identifier %s for index path %s: register a cell "
               "class for the identifier first",
               qPrintable(identifier), qPrintable(indexPath.toString()));
    return cell;
}

TableViewHeaderFooterView* TableView::dequeueReusableHeaderFooterView(const QString& identifier) {
    return dequeueAs<TableViewHeaderFooterView>(
        m_headerFooterQueue, identifier,
        [this](TableViewHeaderFooterView* header) { addSubview(header); });
}

int TableView::createdCellCount() const {
    return m_cellQueue.totalCreated();
}

// The model: sections, rows and their positions.

bool TableView::isSelfSizing(const IndexPath& indexPath) const {
    if (auto listener = delegate())
        if (const auto height = listener->heightForRowAt(const_cast<TableView*>(this), indexPath))
            return *height < 0;
    return m_rowHeight < 0;
}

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
        row.height = m_rowHeight;
        return row;
    }
    row.selfSizing = true;
    std::optional<double> estimate;
    if (listener)
        estimate = listener->estimatedHeightForRowAt(self, indexPath);
    if (!estimate || *estimate <= 0)
        estimate = m_estimatedRowHeight > 0 ? m_estimatedRowHeight : TableViewCell::defaultHeight;
    row.height = *estimate;
    return row;
}

double TableView::headerHeightFor(int section, bool footer) const {
    auto* self = const_cast<TableView*>(this);
    if (auto listener = delegate()) {
        const auto height = footer ? listener->heightForFooterInSection(self, section)
                                   : listener->heightForHeaderInSection(self, section);
        if (height && *height >= 0)
            return *height;
    }
    const double tableValue = footer ? m_sectionFooterHeight : m_sectionHeaderHeight;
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
    m_sections.clear();
    auto data = source();
    const int sections = data ? std::max(0, data->numberOfSections(this)) : 0;
    m_sections.reserve(sections);
    for (int section = 0; section < sections; ++section)
        m_sections.push_back(makeSection(section));
    recomputePositions();
}

double TableView::rowsTop() const {
    return m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
}

void TableView::recomputePositions() {
    double y = rowsTop();
    for (Section& section : m_sections) {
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
    const double footer = m_tableFooterView ? m_tableFooterView->frame().height() : 0;
    setContentSize(QSizeF(size().width(), y + footer));
}

void TableView::placeTableViews(double sectionsEnd) {
    const double width = size().width();
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(QRectF(0, 0, width, m_tableHeaderView->frame().height()));
    if (m_tableFooterView)
        m_tableFooterView->setFrame(
            QRectF(0, sectionsEnd, width, m_tableFooterView->frame().height()));
}

int TableView::numberOfRows(int section) const {
    return section >= 0 && section < int(m_sections.size()) ? int(m_sections[section].rows.size())
                                                            : 0;
}

bool TableView::isValid(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(m_sections.size()) &&
           indexPath.row() >= 0 && indexPath.row() < int(m_sections[indexPath.section].rows.size());
}

QRectF TableView::rectForRow(const IndexPath& indexPath) const {
    if (!isValid(indexPath))
        return QRectF();
    const Section& section = m_sections[indexPath.section];
    return QRectF(0, section.rowTops[indexPath.row()], size().width(),
                  section.rows[indexPath.row()].height);
}

QRectF TableView::rectForSection(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return QRectF();
    return QRectF(0, m_sections[section].top, size().width(), m_sections[section].height);
}

std::optional<IndexPath> TableView::indexPathForRow(const QPointF& point) const {
    if (point.x() < 0 || point.x() >= size().width())
        return std::nullopt;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (point.y() < section.top || point.y() >= section.top + section.height)
            continue;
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
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (section.top >= area.bottom() || section.top + section.height <= area.top())
            continue;
        // The first row that ends below the top of the area.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), area.top());
        int row = first == section.rowTops.begin() ? 0 : int(first - section.rowTops.begin()) - 1;
        for (; row < int(section.rows.size()) && section.rowTops[row] < area.bottom(); ++row)
            if (section.rows[row].height > 0 &&
                section.rowTops[row] + section.rows[row].height > area.top())
                rows.push_back(IndexPath::forRow(row, int(index)));
    }
    return rows;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (const auto& [indexPath, shown] : m_visibleCells)
        if (shown == cell)
            return indexPath;
    return std::nullopt;
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const {
    const auto found = m_visibleCells.find(indexPath);
    return found == m_visibleCells.end() ? nullptr : found->second;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return rowsIn(bounds());
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [indexPath, cell] : m_visibleCells)
        cells.push_back(cell);
    return cells;
}

View* TableView::headerViewForSection(int section) const {
    const auto found = m_sectionViews.find(section);
    return found == m_sectionViews.end() ? nullptr : found->second;
}

View* TableView::footerViewForSection(int section) const {
    const auto found = m_sectionViews.find(footerKey(section));
    return found == m_sectionViews.end() ? nullptr : found->second;
}

// Loading and showing rows.

void TableView::reloadData() {
    auto shown = std::move(m_visibleCells);
    m_visibleCells.clear();
    m_selected.clear();
    rebuildModel();
    m_loaded = true;
    // The rows in view already answer for the new data while the old cells leave.
    for (const auto& [indexPath, cell] : shown)
        retireCell(indexPath, cell);
    retireSectionViews([](int) { return true; });
    setNeedsLayout();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!m_loaded)
        reloadData();
    tile();
}

void TableView::contentOffsetDidChange() {
    if (m_loaded)
        tile();
}

void TableView::frameSizeChanged(const QSizeF& before) {
    ScrollView::frameSizeChanged(before);
    if (before.width() == size().width())
        return;
    // Wrapped content has other heights at another width: measure the rows again as they
    // show, counting meanwhile with the heights they had.
    for (Section& section : m_sections)
        for (Row& row : section.rows)
            row.measured = false;
    recomputePositions();
    for (const auto& [indexPath, cell] : m_visibleCells)
        cell->setFrame(rectForRow(indexPath));
}

void TableView::tile() {
    if (m_tiling || !m_loaded)
        return;
    m_tiling = true;
    for (int pass = 0; pass < maximumTilingPasses; ++pass) {
        const std::vector<IndexPath> wanted = rowsIn(bounds());
        const std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
        for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
            if (wantedSet.count(it->first)) {
                ++it;
                continue;
            }
            const auto [indexPath, cell] = *it;
            it = m_visibleCells.erase(it);
            retireCell(indexPath, cell);
        }
        bool moved = false;
        for (const IndexPath& indexPath : wanted) {
            if (m_visibleCells.count(indexPath))
                continue;
            if (showCell(indexPath)) {
                moved = true; // a measured height moved the rows: look again
                break;
            }
        }
        if (!moved)
            break;
    }
    for (const auto& [indexPath, cell] : m_visibleCells) {
        const QRectF rect = rectForRow(indexPath);
        if (cell->frame() != rect)
            cell->setFrame(rect);
    }
    tileSectionViews();
    m_tiling = false;
}

bool TableView::showCell(const IndexPath& indexPath) {
    auto data = source();
    TableViewCell* cell = data ? data->cellForRowAt(this, indexPath) : nullptr;
    if (!cell) {
        qCWarning(uiLog, "The table's data source gave no cell for row %s",
                  qPrintable(indexPath.toString()));
        return false;
    }
    if (cell->superview() != this)
        insertSubview(cell, 0);
    m_visibleCells[indexPath] = cell;
    showSeparator(cell);
    const bool selected =
        std::find(m_selected.begin(), m_selected.end(), indexPath) != m_selected.end();
    cell->setSelected(selected);
    bool moved = false;
    Row& row = m_sections[indexPath.section].rows[indexPath.row()];
    if (row.selfSizing && !row.measured)
        moved = setMeasuredHeight(indexPath, cell->fittingHeight(size().width()));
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
    if (m_cellQueue.isRegistered(cell->reuseIdentifier())) {
        m_cellQueue.enqueue(cell->reuseIdentifier(), cell);
    } else {
        // A cell made outside the queue cannot be handed out again.
        cell->removeFromSuperview();
        cell->deleteLater();
    }
    if (auto listener = delegate())
        listener->didEndDisplaying(this, cell, indexPath);
}

bool TableView::setMeasuredHeight(const IndexPath& indexPath, double height) {
    Row& row = m_sections[indexPath.section].rows[indexPath.row()];
    row.measured = true;
    const double before = row.height;
    if (height == before || !std::isfinite(height) || height < 0)
        return false;
    const double top = m_sections[indexPath.section].rowTops[indexPath.row()];
    row.height = height;
    recomputePositions();
    // A row that starts above the visible top grows upwards, so that what is in view stays.
    if (top < contentOffset().y())
        shiftContentOffset(QPointF(0, height - before));
    return true;
}

void TableView::tileSectionViews() {
    const QRectF visible = bounds();
    auto* self = this;
    auto listener = delegate();
    auto data = source();
    std::set<int> wanted;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        const int number = int(index);
        const double bottom = section.top + section.height;
        QRectF header(0, section.top, size().width(), section.headerHeight);
        if (m_style == Style::Plain) {
            // Plain tables keep a section's header at the top while its rows pass under it.
            const double pinned = contentOffset().y() + adjustedContentInset().top;
            header.moveTop(std::max(section.top, std::min(pinned, bottom - section.footerHeight -
                                                                      section.headerHeight)));
        }
        const QRectF footer(0, bottom - section.footerHeight, size().width(), section.footerHeight);
        for (const auto& [key, rect, isFooter] :
             {std::tuple{number, header, false}, std::tuple{footerKey(number), footer, true}}) {
            if (rect.height() <= 0 || !rect.intersects(visible))
                continue;
            wanted.insert(key);
            View* view = nullptr;
            if (const auto found = m_sectionViews.find(key); found != m_sectionViews.end())
                view = found->second;
            if (!view) {
                if (listener)
                    view = isFooter ? listener->viewForFooterInSection(self, number)
                                    : listener->viewForHeaderInSection(self, number);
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
                m_sectionViews[key] = view;
            }
            if (view->frame() != rect)
                view->setFrame(rect);
        }
    }
    retireSectionViews([&wanted](int key) { return !wanted.count(key); });
}

void TableView::retireSectionViews(const std::function<bool(int)>& leaving) {
    for (auto it = m_sectionViews.begin(); it != m_sectionViews.end();) {
        if (!leaving(it->first)) {
            ++it;
            continue;
        }
        View* view = it->second;
        it = m_sectionViews.erase(it);
        auto* reusable = qobject_cast<TableViewHeaderFooterView*>(view);
        if (reusable && m_headerFooterQueue.isRegistered(reusable->reuseIdentifier())) {
            reusable->setHidden(true);
            m_headerFooterQueue.enqueue(reusable->reuseIdentifier(), reusable);
        } else if (view) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    }
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    if (!m_loaded)
        reloadData();
    // Rows measured on the way can move the target; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const QRectF rect = rectForRow(indexPath);
        if (rect.isNull())
            return;
        const EdgeInsets insets = adjustedContentInset();
        const QRectF visible = bounds();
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
            if (rect.top() < visible.top() + insets.top)
                y = rect.top() - insets.top;
            else if (rect.bottom() > visible.bottom() - insets.bottom)
                y = rect.bottom() - visible.height() + insets.bottom;
            break;
        }
        y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
        if (y == contentOffset().y())
            return;
        setContentOffset(QPointF(contentOffset().x(), y), animated);
        if (animated)
            return;
    }
}

// Updates.

void TableView::beginUpdates() {
    ++m_updateDepth;
}

void TableView::endUpdates() {
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth > 0)
        return;
    applyUpdates(std::exchange(m_pendingUpdates, {}));
    remeasure();
}

void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    const std::function<void(bool)>& completion) {
    beginUpdates();
    if (updates)
        updates();
    endUpdates();
    if (completion)
        QTimer::singleShot(0, this, [completion] { completion(true); });
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    m_pendingUpdates.insertedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    m_pendingUpdates.deletedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    m_pendingUpdates.reloadedItems.insert(indexPaths.begin(), indexPaths.end());
    queueUpdate();
}

void TableView::insertSections(const std::vector<int>& sections, RowAnimation) {
    m_pendingUpdates.insertedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation) {
    m_pendingUpdates.deletedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation) {
    m_pendingUpdates.reloadedSections.insert(sections.begin(), sections.end());
    queueUpdate();
}

void TableView::queueUpdate() {
    if (m_updateDepth == 0)
        applyUpdates(std::exchange(m_pendingUpdates, {}));
}

void TableView::applyUpdates(const BatchUpdate& updates) {
    if (updates.empty())
        return;
    if (!m_loaded) {
        setNeedsLayout(); // the first layout loads everything anyway
        return;
    }
    auto data = source();
    if (!data)
        return;
    std::vector<int> countsBefore, countsAfter;
    for (const Section& section : m_sections)
        countsBefore.push_back(int(section.rows.size()));
    for (int section = 0; section < std::max(0, data->numberOfSections(this)); ++section)
        countsAfter.push_back(std::max(0, data->numberOfRowsInSection(this, section)));
    const auto mapping = updates.mapping(countsBefore, countsAfter);
    if (!mapping) {
        qCWarning(uiLog, "The table's updates do not match the counts of its data source; "
                         "reloading all rows");
        reloadData();
        return;
    }
    // Kept rows keep their measured heights; the others are made afresh.
    std::vector<Section> sections(countsAfter.size());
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
        std::vector<int> rowSource(countsAfter[target], -1);
        for (int row = 0; row < countsBefore[old]; ++row)
            if (const int to = mapping->items[old][row]; to >= 0)
                rowSource[to] = row;
        Section& section = sections[target];
        for (int row = 0; row < countsAfter[target]; ++row)
            section.rows.push_back(rowSource[row] >= 0 ? m_sections[old].rows[rowSource[row]]
                                                       : makeRow(IndexPath::forRow(row, target)));
        section.headerHeight = headerHeightFor(target, false);
        section.footerHeight = headerHeightFor(target, true);
    }
    m_sections = std::move(sections);
    recomputePositions();
    // Cells of kept rows move with them; the others leave.
    auto shown = std::move(m_visibleCells);
    m_visibleCells.clear();
    std::vector<std::pair<IndexPath, TableViewCell*>> leaving;
    for (const auto& [from, cell] : shown) {
        if (const auto to = mapping->item(from))
            m_visibleCells[*to] = cell;
        else
            leaving.emplace_back(from, cell);
    }
    std::vector<IndexPath> selected;
    for (const IndexPath& from : m_selected)
        if (const auto to = mapping->item(from))
            selected.push_back(*to);
    m_selected = selected;
    for (const auto& [from, cell] : leaving)
        retireCell(from, cell);
    retireSectionViews([](int) { return true; });
    tile();
}

void TableView::remeasure() {
    if (!m_loaded)
        return;
    // Fixed heights are asked again; rows in view measure their cells again.
    for (size_t index = 0; index < m_sections.size(); ++index) {
        Section& section = m_sections[index];
        section.headerHeight = headerHeightFor(int(index), false);
        section.footerHeight = headerHeightFor(int(index), true);
        for (size_t row = 0; row < section.rows.size(); ++row)
            if (!section.rows[row].selfSizing)
                section.rows[row] = makeRow(IndexPath::forRow(int(row), int(index)));
    }
    recomputePositions();
    // Measuring may move the content and so change the rows in view: skip cells that left.
    for (const auto& [indexPath, cell] : std::map(m_visibleCells))
        if (cellForRow(indexPath) == cell &&
            m_sections[indexPath.section].rows[indexPath.row()].selfSizing)
            setMeasuredHeight(indexPath, cell->fittingHeight(size().width()));
    tile();
}

// Selection.

void TableView::setAllowsSelection(bool allows) {
    m_allowsSelection = allows;
    if (!allows)
        for (const IndexPath& indexPath : std::vector(m_selected))
            deselectRow(indexPath, false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (m_selected.empty())
        return std::nullopt;
    return *std::min_element(m_selected.begin(), m_selected.end());
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    std::vector<IndexPath> selected = m_selected;
    std::sort(selected.begin(), selected.end());
    return selected;
}

void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                          ScrollPosition position) {
    if (!m_allowsMultipleSelection || !indexPath)
        for (const IndexPath& other : std::vector(m_selected))
            if (!indexPath || other != *indexPath)
                deselectRow(other, animated);
    if (!indexPath || !isValid(*indexPath))
        return;
    if (std::find(m_selected.begin(), m_selected.end(), *indexPath) == m_selected.end())
        m_selected.push_back(*indexPath);
    if (TableViewCell* cell = cellForRow(*indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), indexPath),
                     m_selected.end());
    if (TableViewCell* cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapped() {
    if (!m_allowsSelection || touchStoppedMotion())
        return;
    const auto indexPath = indexPathForRow(m_tap->location(this));
    if (!indexPath)
        return;
    auto listener = delegate();
    const bool wasSelected =
        std::find(m_selected.begin(), m_selected.end(), *indexPath) != m_selected.end();
    if (m_allowsMultipleSelection && wasSelected) {
        deselectRow(*indexPath, false);
        if (listener)
            listener->didDeselectRowAt(this, *indexPath);
        return;
    }
    if (!m_allowsMultipleSelection)
        for (const IndexPath& other : std::vector(m_selected))
            if (other != *indexPath) {
                deselectRow(other, false);
                if (listener)
                    listener->didDeselectRowAt(this, other);
            }
    selectRow(*indexPath, false);
    if (listener)
        listener->didSelectRowAt(this, *indexPath);
}

} // namespace ui
