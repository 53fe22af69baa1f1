#include "platform/ui/TextView.h"

#include "platform/ui/TextEditing.h"

#include <QFocusEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

TextView::TextView(const QRectF& frame) : View(frame) {
    m_edit = new QTextEdit(this);
    m_edit->setAcceptRichText(false);
    // Focus comes only from code (becomeFirstResponder) or a click: without tab focus, Qt
    // never hands it to the input by itself (when the window becomes active, or when the
    // input that had it is hidden), so no keyboard notification fires unasked.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setFrameStyle(0);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    m_edit->show();
    connect(m_edit, &QTextEdit::textChanged, this, [this] { edited(); });
    applyStyle();
}

QString TextView::text() const {
    return m_edit->toPlainText();
}

void TextView::setText(const QString& text) {
    m_settingText = true;
    m_edit->setPlainText(text);
    m_settingText = false;
    m_accepted = m_edit->toPlainText();
}

QString TextView::placeholder() const {
    return m_edit->placeholderText();
}

void TextView::setPlaceholder(const QString& placeholder) {
    m_edit->setPlaceholderText(placeholder);
}

void TextView::setFont(const Font& font) {
    m_font = font;
    applyStyle();
}

void TextView::setTextColor(const Color& color) {
    m_textColor = color;
    applyStyle();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    const Qt::Alignment qtAlignment = alignment == TextAlignment::Center      ? Qt::AlignHCenter
                                      : alignment == TextAlignment::Right     ? Qt::AlignRight
                                      : alignment == TextAlignment::Justified ? Qt::AlignJustify
                                                                              : Qt::AlignLeft;
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(qtAlignment);
    m_edit->document()->setDefaultTextOption(option);
}

bool TextView::isEditable() const {
    return !m_edit->isReadOnly();
}

void TextView::setEditable(bool editable) {
    m_edit->setReadOnly(!editable);
}

void TextView::applyStyle() {
    applyTextStyle(m_edit, m_font, m_textColor, Color::white(0, 0.25));
}

void TextView::edited() {
    if (m_settingText)
        return;
    const QString now = m_edit->toPlainText();
    if (now == m_accepted)
        return; // a change of formatting only
    if (shouldChangeText) {
        const TextChange change = textChange(m_accepted, now);
        if (!shouldChangeText(change.start, change.length, change.replacement)) {
            // Put back the text and caret as they were before the refused edit.
            m_settingText = true;
            m_edit->setPlainText(m_accepted);
            QTextCursor cursor = m_edit->textCursor();
            cursor.setPosition(std::min<int>(change.start + change.length, int(m_accepted.size())));
            m_edit->setTextCursor(cursor);
            m_settingText = false;
            return;
        }
    }
    m_accepted = now;
    if (didChange)
        didChange();
}

bool TextView::becomeFirstResponder() {
    return beginEditing(m_edit, isEditable() && !isHidden(), shouldBeginEditing);
}

bool TextView::resignFirstResponder() {
    m_edit->clearFocus();
    return true;
}

bool TextView::isFirstResponder() const {
    return m_edit->hasFocus();
}

bool TextView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && isEditable()) {
        if (event->type() == QEvent::FocusIn) {
            m_accepted = m_edit->toPlainText();
            if (didBeginEditing)
                didBeginEditing();
        } else if (event->type() == QEvent::FocusOut) {
            if (didEndEditing)
                didEndEditing();
        }
    }
    return View::eventFilter(watched, event);
}

QSizeF TextView::sizeThatFits(const QSizeF& size) const {
    const double width = size.width() > 0 ? size.width() : bounds().width();
    const std::unique_ptr<QTextDocument> document(m_edit->document()->clone());
    document->setDefaultFont(m_font.toQFont());
    document->setTextWidth(width);
    return QSizeF(width, std::ceil(document->size().height()));
}

void TextView::layoutSubviews() {
    m_edit->setGeometry(bounds().toAlignedRect());
}

} // namespace ui
