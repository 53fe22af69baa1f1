/*
 * Draws columns of rows with the selected row of each in the middle, and turns them by touch,
 * mouse wheel or arrow keys. `reloadAllComponents` caches the row counts from the data source, and
 * the other methods work from that cache. Each kind of input works out a target row and hands it
 * to `settle`, which limits and stores it and tells the delegate of a change. `selectRow` stores a
 * row without telling the delegate. Titles and row heights are not cached: the delegate is asked
 * whenever they are needed.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/FocusRing.h"
#include "platform/ui/Font.h"

#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
/// How far a touch may move and still count as a tap.
constexpr double pickerTapSlop = 6;
} // namespace

PickerView::PickerView(const QRectF& frame) : View(frame) {}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    update();
}

// Selections survive a reload where they still fit: row 7 becomes 4 when its wheel shrinks to 5
// rows, and the delegate is not told. A wheel without rows holds -1, which the clamp turns into 0
// once rows arrive.
void PickerView::reloadAllComponents() {
    const int components = dataSource_ ? std::max(0, dataSource_->numberOfComponents(this)) : 0;
    rowCounts_.assign(std::size_t(components), 0);
    selected_.resize(std::size_t(components), 0);
    for (int component = 0; component < components; ++component) {
        const int rows = std::max(0, dataSource_->numberOfRowsInComponent(this, component));
        rowCounts_[std::size_t(component)] = rows;
        int& selected = selected_[std::size_t(component)];
        selected = rows == 0 ? -1 : std::clamp(selected, 0, rows - 1);
    }
    update();
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return rowCounts_[std::size_t(component)];
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents())
        return -1;
    return selected_[std::size_t(component)];
}

void PickerView::selectRow(int row, int component, bool animated) {
    (void)animated; // the wheel jumps: there is no turning animation to show
    // A row out of range is ignored, not clamped. An invalid component has 0 rows and so fails the
    // same test.
    if (row < 0 || row >= numberOfRowsInComponent(component))
        return;
    selected_[std::size_t(component)] = row;
    update();
}

// Callers divide by the result, so a height of zero or less from the delegate is replaced.
double PickerView::rowHeight(int component) {
    const double height = delegate_ ? delegate_->rowHeightForComponent(this, component) : 32;
    return height > 0 ? height : 32;
}

int PickerView::componentAt(double x) const {
    const int components = numberOfComponents();
    if (components == 0 || bounds().width() <= 0)
        return -1;
    // With 3 columns in a width of 300, x = 250 gives column 2; x = 300 would give 3 and is
    // clamped to 2.
    return std::clamp(int(x / (bounds().width() / components)), 0, components - 1);
}

// Callers may pass a row beyond either end. The new row is stored before the delegate is called,
// so a delegate that asks for the selection gets the new one.
void PickerView::settle(int component, int row) {
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    const bool changed = row != selected_[std::size_t(component)];
    selected_[std::size_t(component)] = row;
    update();
    if (changed && delegate_)
        delegate_->didSelectRow(this, row, component);
}

bool PickerView::turnByKey(int key) {
    const int components = numberOfComponents();
    if (components == 0)
        return false;
    // The remembered column may be unset or gone after a reload, so it is brought into range
    // before use.
    const int component = std::clamp(keyComponent_, 0, components - 1);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        keyComponent_ = std::clamp(component + (key == Qt::Key_Right ? 1 : -1), 0, components - 1);
        keyRingShown_ = true;
        update();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        keyComponent_ = component;
        keyRingShown_ = true;
        // Down brings the next row to the middle, as turning the mouse wheel down does.
        settle(component, selected_[std::size_t(component)] + (key == Qt::Key_Down ? 1 : -1));
        // `settle` returns without a redraw for a wheel that has no rows, but the ring still has
        // to appear.
        update();
        return true;
    default:
        return false;
    }
}

void PickerView::setKeyRingShown(bool shown) {
    if (shown == keyRingShown_)
        return;
    keyRingShown_ = shown;
    update();
}

// Reports the row of the arrow keys' column even though it has not changed, which `settle` would
// not do.
void PickerView::chooseShownRows() {
    const int component = std::max(0, keyComponent_);
    if (numberOfRowsInComponent(component) > 0 && delegate_)
        delegate_->didSelectRow(this, selected_[std::size_t(component)], component);
}

void PickerView::touchesBegan(const Touch& touch) {
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    dragComponent_ = componentAt(point.x());
    dragStart_ = point;
    dragDistance_ = 0;
    dragMoved_ = false;
}

void PickerView::touchesMoved(const Touch& touch) {
    if (dragComponent_ < 0)
        return;
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    dragDistance_ = point.y() - dragStart_.y();
    // Once past the slop the touch stays a drag, so a finger that returns to its start does not
    // end as a tap.
    dragMoved_ = dragMoved_ || std::abs(dragDistance_) > pickerTapSlop;
    update();
}

void PickerView::touchesEnded(const Touch& touch) {
    const int component = dragComponent_;
    // Cleared before settling, so the next drawing no longer shifts the column by the drag
    // distance.
    dragComponent_ = -1;
    if (component < 0 || numberOfRowsInComponent(component) == 0) {
        update();
        return;
    }
    const double height = rowHeight(component);
    const int selected = selected_[std::size_t(component)];
    // At a row height of 32, a drag 70 down is 2.19 rows, rounded to 2, so row 5 gives way to row
    // 3.
    if (dragMoved_) {
        // Dragging down brings earlier rows to the middle.
        settle(component, selected - int(std::lround(dragDistance_ / height)));
        return;
    }
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    // A tap picks the row under it: in a height of 216 the middle is 108, so a tap at 150 is 42
    // below, or 1.3 rows, and selects the next row.
    const double fromMiddle = point.y() - bounds().height() / 2;
    settle(component, selected + int(std::lround(fromMiddle / height)));
}

// The selection was not touched during the drag, so dropping the shift puts the wheel back.
void PickerView::touchesCancelled(const Touch&) {
    dragComponent_ = -1;
    dragDistance_ = 0;
    update();
}

void PickerView::wheelEvent(QWheelEvent* event) {
    const int component = componentAt(event->position().x());
    if (component < 0 || numberOfRowsInComponent(component) == 0) {
        event->ignore();
        return;
    }
    // The wheel is the member's, whether or not the row can move on: the list around the
    // picker does not scroll under it.
    event->accept();
    // Travel left over from one column must not turn another.
    if (component != wheelComponent_)
        wheelTravel_ = 0;
    wheelComponent_ = component;
    const double height = rowHeight(component);
    // Small movements add up until they make a whole row: at a row height of 32, two pixel steps
    // of 20 give 40, which turns one row and keeps 8. Without pixel deltas, an angle of 120 counts
    // as one row.
    wheelTravel_ += event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * height
                                                 : double(event->pixelDelta().y());
    const int rows = int(wheelTravel_ / height);
    if (rows == 0)
        return;
    wheelTravel_ -= rows * height;
    // Turning the wheel up brings earlier rows to the middle, as dragging down does.
    settle(component, selected_[std::size_t(component)] - rows);
}

QSizeF PickerView::intrinsicContentSize() const {
    return QSizeF(noIntrinsicMetric, 216);
}

void PickerView::draw(QPainter& painter, const QRectF& rect) {
    const int components = numberOfComponents();
    if (components == 0)
        return;
    const double columnWidth = rect.width() / components;
    const double middle = rect.height() / 2;
    const QFont font = Font::system(21).toQFont();
    painter.setFont(font);
    for (int component = 0; component < components; ++component) {
        const double height = rowHeight(component);
        const double shift = component == dragComponent_ ? dragDistance_ : 0;
        const int selected = selected_[std::size_t(component)];
        const int rows = rowCounts_[std::size_t(component)];
        // Enough rows to fill the view on both sides, plus one for rows partly in sight: with a
        // middle of 108, a height of 32 and no shift, ceil(3.375) + 1 = 5.
        const int reach = int(std::ceil((middle + std::abs(shift)) / height)) + 1;
        for (int row = std::max(0, selected - reach); row <= std::min(rows - 1, selected + reach);
             ++row) {
            const double centreY = middle + (row - selected) * height + shift;
            const double distance = std::abs(centreY - middle) / std::max(1.0, middle);
            QColor colour = Color::black().toQColor();
            // Rows fade with distance: opaque in the middle, 0.25 where the centre lies on the
            // edge, and never below 0.15.
            colour.setAlphaF(float(std::clamp(1.0 - 0.75 * distance, 0.15, 1.0)));
            painter.setPen(colour);
            const QString title =
                delegate_ ? delegate_->titleForRow(this, row, component) : QString();
            painter.drawText(
                QRectF(component * columnWidth, centreY - height / 2, columnWidth, height),
                Qt::AlignCenter, title);
        }
        // The lines above and below the middle row.
        const QColor line = Color::white(0, 0.2).toQColor();
        painter.fillRect(QRectF(component * columnWidth, middle - height / 2, columnWidth, 0.5),
                         line);
        painter.fillRect(QRectF(component * columnWidth, middle + height / 2, columnWidth, 0.5),
                         line);
    }
    // The keyboard's ring around the middle row of the wheel the arrow keys turn.
    if (const QRectF ring = keyRingArea(); !ring.isEmpty())
        FocusRing::paint(painter, ring);
}

QRectF PickerView::keyRingArea() {
    const int components = numberOfComponents();
    const int component = std::max(0, keyComponent_);
    // An empty rectangle tells `draw` to leave the ring out. The test also catches a picker with
    // no columns before the division below.
    if (!keyRingShown_ || component >= components)
        return QRectF();
    const double columnWidth = bounds().width() / components;
    const double height = rowHeight(component);
    const QRectF row(component * columnWidth, bounds().height() / 2 - height / 2, columnWidth,
                     height);
    return FocusRing::keptInWindow(*this, row);
}

} // namespace ui
