#include "platform/ui/TextField.h"

#include "platform/ui/TextEditing.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>

namespace ui {

namespace {
constexpr double roundedInset = 7;

bool showsIn(TextField::ViewMode mode, bool editing) {
    switch (mode) {
    case TextField::ViewMode::Never:
        return false;
    case TextField::ViewMode::WhileEditing:
        return editing;
    case TextField::ViewMode::UnlessEditing:
        return !editing;
    case TextField::ViewMode::Always:
        return true;
    }
    return true;
}
} // namespace

TextField::TextField(const QRectF& frame) : Control(frame) {
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    // Focus comes only from code (becomeFirstResponder) or a click: without tab focus, Qt
    // never hands it to the input by itself (when the window becomes active, or when the
    // input that had it is hidden), so no keyboard notification fires unasked.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    m_edit->show();
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& now) { edited(now); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (shouldReturn && !shouldReturn())
            return;
        sendActions(ControlEvent::EditingDidEndOnExit);
    });
    applyStyle();
}

QString TextField::text() const {
    return m_edit->text();
}

void TextField::setText(const QString& text) {
    m_edit->setText(text);
    m_accepted = text;
}

QString TextField::placeholder() const {
    return m_edit->placeholderText();
}
void TextField::setPlaceholder(const QString& placeholder) {
    m_edit->setPlaceholderText(placeholder);
}

void TextField::setAttributedPlaceholder(const AttributedString& placeholder) {
    m_edit->setPlaceholderText(placeholder.string());
    m_placeholderColor = placeholder.attributesAt(0).foregroundColor;
    applyStyle();
}

void TextField::setFont(const Font& font) {
    m_font = font;
    applyStyle();
    invalidateIntrinsicContentSize();
}

void TextField::setTextColor(const Color& color) {
    m_textColor = color;
    applyStyle();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    m_edit->setAlignment(alignment == TextAlignment::Center  ? Qt::AlignCenter
                         : alignment == TextAlignment::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
}

bool TextField::isSecureTextEntry() const {
    return m_edit->echoMode() == QLineEdit::Password;
}

void TextField::setSecureTextEntry(bool secure) {
    m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setKeyboardType(KeyboardType type) {
    m_keyboardType = type;
    m_edit->setInputMethodHints(type == KeyboardType::EmailAddress ? Qt::ImhEmailCharactersOnly
                                : type == KeyboardType::NumberPad  ? Qt::ImhDigitsOnly
                                : type == KeyboardType::PhonePad   ? Qt::ImhDialableCharactersOnly
                                : type == KeyboardType::URL        ? Qt::ImhUrlCharactersOnly
                                                                   : Qt::ImhNone);
}

void TextField::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    setNeedsLayout();
    update();
}

void TextField::setClearButtonMode(ViewMode mode) {
    m_edit->setClearButtonEnabled(mode != ViewMode::Never);
}

void TextField::setLeftView(View* view, ViewMode mode) {
    if (m_leftView && m_leftView != view && m_leftView->superview() == this)
        m_leftView->removeFromSuperview(), m_leftView->deleteLater();
    m_leftView = view;
    m_leftMode = mode;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TextField::setRightView(View* view, ViewMode mode) {
    if (m_rightView && m_rightView != view && m_rightView->superview() == this)
        m_rightView->removeFromSuperview(), m_rightView->deleteLater();
    m_rightView = view;
    m_rightMode = mode;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TextField::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    m_edit->setEnabled(enabled);
}

void TextField::applyStyle() {
    applyTextStyle(m_edit, m_font, m_textColor, m_placeholderColor.value_or(Color::white(0, 0.25)));
}

void TextField::edited(const QString& now) {
    if (m_reverting)
        return;
    if (shouldChangeCharacters) {
        const TextChange change = textChange(m_accepted, now);
        if (!shouldChangeCharacters(change.start, change.length, change.replacement)) {
            // Put back the text and caret as they were before the refused edit.
            m_reverting = true;
            m_edit->setText(m_accepted);
            m_edit->setCursorPosition(change.start + change.length);
            m_reverting = false;
            return;
        }
    }
    m_accepted = now;
    sendActions(ControlEvent::EditingChanged);
}

bool TextField::becomeFirstResponder() {
    return beginEditing(m_edit, isEnabled() && !isHidden(), shouldBeginEditing);
}

bool TextField::resignFirstResponder() {
    m_edit->clearFocus();
    return true;
}

bool TextField::isFirstResponder() const {
    return m_edit->hasFocus();
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn) {
            m_accepted = m_edit->text();
            sendActions(ControlEvent::EditingDidBegin);
            setNeedsLayout();
        } else if (event->type() == QEvent::FocusOut) {
            sendActions(ControlEvent::EditingDidEnd);
            setNeedsLayout();
        }
    }
    return Control::eventFilter(watched, event);
}

QSizeF TextField::intrinsicContentSize() const {
    const double height = std::ceil(m_font.lineHeight()) +
                          (m_borderStyle == BorderStyle::RoundedRect ? 2 * roundedInset : 4);
    return QSizeF(noIntrinsicMetric, height);
}

void TextField::layoutSubviews() {
    QRectF area = bounds();
    if (m_borderStyle == BorderStyle::RoundedRect)
        area.adjust(roundedInset, 0, -roundedInset, 0);
    const bool editing = isFirstResponder();
    if (m_leftView) {
        const bool shown = showsIn(m_leftMode, editing);
        m_leftView->setHidden(!shown);
        if (shown) {
            const QSizeF size = m_leftView->size();
            m_leftView->setFrame(QRectF(area.left(), area.center().y() - size.height() / 2,
                                        size.width(), size.height()));
            area.setLeft(area.left() + size.width());
        }
    }
    if (m_rightView) {
        const bool shown = showsIn(m_rightMode, editing);
        m_rightView->setHidden(!shown);
        if (shown) {
            const QSizeF size = m_rightView->size();
            m_rightView->setFrame(QRectF(area.right() - size.width(),
                                         area.center().y() - size.height() / 2, size.width(),
                                         size.height()));
            area.setRight(area.right() - size.width());
        }
    }
    m_edit->setGeometry(area.toAlignedRect());
}

void TextField::draw(QPainter& painter, const QRectF& rect) {
    if (m_borderStyle != BorderStyle::RoundedRect)
        return;
    painter.setPen(QPen(Color::white(0.8).toQColor(), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace ui
