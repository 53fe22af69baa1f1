/*
 * Wraps a multi-line editor and reports its changes through plain callbacks. The editor's change
 * signal fires for every change of its contents, so `edited` first sorts out text set from code
 * and changes of formatting, then compares the new text with `accepted_` and asks the hook. A
 * refused edit is undone by setting the old text again. Focus and presses come through
 * `eventFilter`, and measuring works on a copy of the document.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/EmojiHighlighter.h"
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
    edit_ = new QTextEdit(this);
    // Pasted or dropped rich text comes in as plain text.
    edit_->setAcceptRichText(false);
    // While it edits, the focus comes only through becomeFirstResponder, a click's too, so
    // that the hook is asked however editing begins and no keyboard notification fires unasked.
    focusOnlyWhenEditingBegins(edit_);
    edit_->setFrameStyle(0);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    new EmojiHighlighter(edit_->document());
    edit_->installEventFilter(this);
    // A click lands on the editor's viewport.
    edit_->viewport()->installEventFilter(this);
    edit_->show();
    // Unlike a line edit's `textEdited`, this signal also fires for `setPlainText`, which is why
    // `settingText_` is needed.
    connect(edit_, &QTextEdit::textChanged, this, [this] { edited(); });
    applyStyle();
}

QString TextView::text() const {
    // While an edit is offered, the text is the one it would change.
    return asking_ ? accepted_ : edit_->toPlainText();
}

// Neither the hook nor `didChange` runs for text set here.
void TextView::setText(const QString& text) {
    settingText_ = true;
    edit_->setPlainText(text);
    settingText_ = false;
    // Read back from the editor, not copied from `text`, because the document normalises line
    // endings; a raw "\r\n" in `accepted_` would look like an edit later.
    accepted_ = edit_->toPlainText();
}

QString TextView::placeholder() const {
    return edit_->placeholderText();
}

void TextView::setPlaceholder(const QString& placeholder) {
    edit_->setPlaceholderText(placeholder);
}

void TextView::setPlaceholderColor(const Color& color) {
    placeholderColor_ = color;
    applyStyle();
}

void TextView::setFont(const Font& font) {
    font_ = font;
    applyStyle();
}

void TextView::setTextColor(const Color& color) {
    textColor_ = color;
    applyStyle();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    const Qt::Alignment qtAlignment = alignment == TextAlignment::Center      ? Qt::AlignHCenter
                                      : alignment == TextAlignment::Right     ? Qt::AlignRight
                                      : alignment == TextAlignment::Justified ? Qt::AlignJustify
                                                                              : Qt::AlignLeft;
    // Changes a copy of the current option, so that its other settings, such as wrapping, are
    // kept.
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(qtAlignment);
    edit_->document()->setDefaultTextOption(option);
}

bool TextView::tabMovesFocus() const {
    return edit_->tabChangesFocus();
}

void TextView::setTabMovesFocus(bool moves) {
    edit_->setTabChangesFocus(moves);
}

bool TextView::isEditable() const {
    return !edit_->isReadOnly();
}

void TextView::setEditable(bool editable) {
    edit_->setReadOnly(!editable);
    // Text that is only read takes the focus from a click, to be selected and copied.
    if (editable)
        focusOnlyWhenEditingBegins(edit_);
    else
        edit_->setFocusPolicy(Qt::ClickFocus);
}

void TextView::applyStyle() {
    applyTextStyle(edit_, font_, textColor_, placeholderColor_);
}

void TextView::edited() {
    if (settingText_)
        return;
    const QString now = edit_->toPlainText();
    if (now == accepted_)
        return; // a change of formatting only
    if (shouldChangeText) {
        const TextChange change = textChange(accepted_, now);
        asking_ = true;
        const bool allowed = shouldChangeText(change.start, change.length, change.replacement);
        asking_ = false;
        if (!allowed) {
            // Put back the text and caret as they were before the refused edit.
            settingText_ = true;
            edit_->setPlainText(accepted_);
            // `setPlainText` leaves the caret at the start, so it is moved to the end of the range
            // the refused edit would have replaced.
            QTextCursor cursor = edit_->textCursor();
            cursor.setPosition(std::min<int>(change.start + change.length, int(accepted_.size())));
            edit_->setTextCursor(cursor);
            settingText_ = false;
            return;
        }
    }
    // Stored first, so that a `didChange` that calls `setText` does not have its text overwritten
    // here.
    accepted_ = now;
    if (didChange)
        didChange();
}

bool TextView::becomeFirstResponder() {
    return beginEditing(edit_, isEditable() && !isHidden(), shouldBeginEditing);
}

bool TextView::resignFirstResponder() {
    edit_->clearFocus();
    return true;
}

bool TextView::isFirstResponder() const {
    return edit_->hasFocus();
}

bool TextView::eventFilter(QObject* watched, QEvent* event) {
    // Presses arrive at the viewport but focus events at the editor, so both are watched.
    if ((watched == edit_ || watched == edit_->viewport()) && pressDeclined(*this, *edit_, *event))
        return true;
    // Read-only text can hold the focus for selecting, which is not editing and is not reported.
    if (watched == edit_ && isEditable()) {
        if (event->type() == QEvent::FocusIn) {
            accepted_ = edit_->toPlainText();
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
    // With no positive width offered, the current width is used.
    const double width = size.width() > 0 ? size.width() : bounds().width();
    // A copy is measured so that setting its font and width leaves the shown document's layout
    // alone. It is declared before the highlighter and therefore outlives it.
    const std::unique_ptr<QTextDocument> document(edit_->document()->clone());
    document->setDefaultFont(font_.toQFont());
    // Measured with the emoji faces it is drawn with.
    EmojiHighlighter emoji(document.get());
    document->setTextWidth(width);
    // Rounded up so that a fraction of a unit does not cut off the last line.
    return QSizeF(width, std::ceil(document->size().height()));
}

void TextView::layoutSubviews() {
    edit_->setGeometry(bounds().toAlignedRect());
}

} // namespace ui
