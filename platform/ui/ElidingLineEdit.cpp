#include "platform/ui/ElidingLineEdit.h"

#include <QPainter>

namespace ui {

namespace {
// QLineEdit's own horizontal margin around its text, in pixels.
constexpr int textMargin = 2;
} // namespace

QRect ElidingLineEdit::textArea() const {
    const QMargins margins = textMargins();
    return contentsRect().marginsRemoved(margins).adjusted(textMargin, 0, -textMargin, 0);
}

bool ElidingLineEdit::isElided() const {
    return !hasFocus() && !displayText().isEmpty() &&
           fontMetrics().horizontalAdvance(displayText()) > textArea().width();
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    if (!isElided()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const QRect area = textArea();
    const QString shown = fontMetrics().elidedText(displayText(), Qt::ElideRight, area.width());
    // Cut, the text fills the room, so it starts at the left whatever its alignment.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace ui
