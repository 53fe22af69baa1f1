#include "platform/ui/ElidingLineEdit.h"

#include "platform/ui/EmojiText.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <vector>

namespace ui {

namespace {
// QLineEdit's own horizontal margin around its text, in pixels.
constexpr int textMargin = 2;

const QChar horizontalEllipsis(0x2026);

// `text` laid out on one line in `font`, its emoji in the colour emoji face.
void layOutWithEmoji(QTextLayout& layout, const QString& text, const QFont& font) {
    layout.setText(text);
    layout.setFont(font);
    layout.setFormats(emojiFormats(text));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}
} // namespace

ElidingLineEdit::ElidingLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Marked again after every change: the marks are positions in the text.
    connect(this, &QLineEdit::textChanged, this, [this] { markEmoji(); });
}

void ElidingLineEdit::markEmoji() {
    if (isReadOnly())
        return;
    // A line edit takes formats for its layout only with an input method's event, at positions
    // from its cursor. The event has no text to commit or compose: text and cursor stay.
    QList<QInputMethodEvent::Attribute> attributes;
    const QList<QTextLayout::FormatRange> formats = echoMode() == QLineEdit::Normal
                                                        ? emojiFormats(displayText())
                                                        : QList<QTextLayout::FormatRange>();
    for (const QTextLayout::FormatRange& range : formats)
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                       range.start - cursorPosition(), range.length,
                                                       range.format));
    QInputMethodEvent event(QString(), attributes);
    inputMethodEvent(&event);
}

QRect ElidingLineEdit::textArea() const {
    const QMargins margins = textMargins();
    return contentsRect().marginsRemoved(margins).adjusted(textMargin, 0, -textMargin, 0);
}

double ElidingLineEdit::widthOf(const QString& text) const {
    QTextLayout layout;
    layOutWithEmoji(layout, text, font());
    return layout.lineAt(0).naturalTextWidth();
}

bool ElidingLineEdit::isElided() const {
    return !hasFocus() && !displayText().isEmpty() && widthOf(displayText()) > textArea().width();
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    if (!isElided()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Cut between whole characters (an emoji sequence is one): the longest start that fits
    // with "…", found by halves.
    const QString text = displayText();
    const QRect area = textArea();
    std::vector<qsizetype> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = characters.toNextBoundary(); end > 0 && end < text.size();
         end = characters.toNextBoundary())
        ends.push_back(end);
    QString shown = QString(horizontalEllipsis);
    std::size_t low = 0, high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const QString candidate = text.left(ends[middle]) + horizontalEllipsis;
        if (widthOf(candidate) <= area.width()) {
            shown = candidate;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QTextLayout layout;
    layOutWithEmoji(layout, shown, font());
    // Cut, the text fills the room, so it starts at the left whatever its alignment.
    const double top = area.top() + (area.height() - layout.lineAt(0).height()) / 2;
    layout.draw(&painter, QPointF(area.left(), top));
}

} // namespace ui
