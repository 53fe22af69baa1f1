#include "platform/ui/PickerView.h"

#include "platform/ui/Font.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
/// How far a touch may move and still count as a tap.
constexpr double pickerTapSlop = 6;
} // namespace

PickerView::PickerView(const QRectF& frame) : View(frame) {}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    m_dataSource = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    m_delegate = delegate;
    update();
}

void PickerView::reloadAllComponents() {
    const int components = m_dataSource ? std::max(0, m_dataSource->numberOfComponents(this)) : 0;
    m_rowCounts.assign(std::size_t(components), 0);
    m_selected.resize(std::size_t(components), 0);
    for (int component = 0; component < components; ++component) {
        const int rows = std::max(0, m_dataSource->numberOfRowsInComponent(this, component));
        m_rowCounts[std::size_t(component)] = rows;
        int& selected = m_selected[std::size_t(component)];
        selected = rows == 0 ? -1 : std::clamp(selected, 0, rows - 1);
    }
    update();
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return m_rowCounts[std::size_t(component)];
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents())
        return -1;
    return m_selected[std::size_t(component)];
}

void PickerView::selectRow(int row, int component, bool animated) {
    (void)animated; // the wheel jumps: there is no turning animation to show
    if (row < 0 || row >= numberOfRowsInComponent(component))
        return;
    m_selected[std::size_t(component)] = row;
    update();
}

double PickerView::rowHeight(int component) {
    const double height = m_delegate ? m_delegate->rowHeightForComponent(this, component) : 32;
    return height > 0 ? height : 32;
}

int PickerView::componentAt(double x) const {
    const int components = numberOfComponents();
    if (components == 0 || bounds().width() <= 0)
        return -1;
    return std::clamp(int(x / (bounds().width() / components)), 0, components - 1);
}

void PickerView::settle(int component, int row) {
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    const bool changed = row != m_selected[std::size_t(component)];
    m_selected[std::size_t(component)] = row;
    update();
    if (changed && m_delegate)
        m_delegate->didSelectRow(this, row, component);
}

void PickerView::touchesBegan(const Touch& touch) {
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    m_dragComponent = componentAt(point.x());
    m_dragStart = point;
    m_dragDistance = 0;
    m_dragMoved = false;
}

void PickerView::touchesMoved(const Touch& touch) {
    if (m_dragComponent < 0)
        return;
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    m_dragDistance = point.y() - m_dragStart.y();
    m_dragMoved = m_dragMoved || std::abs(m_dragDistance) > pickerTapSlop;
    update();
}

void PickerView::touchesEnded(const Touch& touch) {
    const int component = m_dragComponent;
    m_dragComponent = -1;
    if (component < 0 || numberOfRowsInComponent(component) == 0) {
        update();
        return;
    }
    const double height = rowHeight(component);
    const int selected = m_selected[std::size_t(component)];
    if (m_dragMoved) {
        // Dragging down brings earlier rows to the middle.
        settle(component, selected - int(std::lround(m_dragDistance / height)));
        return;
    }
    const QPointF point = convertFrom(touch.locationInWindow, nullptr);
    const double fromMiddle = point.y() - bounds().height() / 2;
    settle(component, selected + int(std::lround(fromMiddle / height)));
}

void PickerView::touchesCancelled(const Touch&) {
    m_dragComponent = -1;
    m_dragDistance = 0;
    update();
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
        const double shift = component == m_dragComponent ? m_dragDistance : 0;
        const int selected = m_selected[std::size_t(component)];
        const int rows = m_rowCounts[std::size_t(component)];
        const int reach = int(std::ceil((middle + std::abs(shift)) / height)) + 1;
        for (int row = std::max(0, selected - reach); row <= std::min(rows - 1, selected + reach);
             ++row) {
            const double centreY = middle + (row - selected) * height + shift;
            const double distance = std::abs(centreY - middle) / std::max(1.0, middle);
            QColor colour = Color::black().toQColor();
            colour.setAlphaF(float(std::clamp(1.0 - 0.75 * distance, 0.15, 1.0)));
            painter.setPen(colour);
            const QString title =
                m_delegate ? m_delegate->titleForRow(this, row, component) : QString();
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
}

} // namespace ui
