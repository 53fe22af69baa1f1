/*
 * Wraps a line edit and turns its signals and focus events into the field's hooks and control
 * events. The editor changes first: `edited` then compares its text with `accepted_`, the last
 * text agreed on, asks the hook, and either stores the new text or puts the old one back. Focus
 * events reach `eventFilter`, which shows or hides the input views, reports the start or end of
 * editing and asks for layout, since the side views can depend on focus. Key presses are offered
 * to a standing input view before the editor sees them.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/ElidingLineEdit.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/StandInSightWatch.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/Window.h"

#include <QFocusEvent>
#include <QKeyEvent>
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

/// The height an input view or accessory takes at the window's bottom: its own.
double standingHeight(const View& view) {
    // A negative intrinsic height counts as 0, so that it cannot shift the views stacked above it.
    return std::max(0.0, view.intrinsicContentSize().height());
}
} // namespace

TextField::TextField(const QRectF& frame) : Control(frame) {
    edit_ = new ElidingLineEdit(this);
    edit_->setFrame(false);
    // The focus comes only through becomeFirstResponder, a click's too, so that the hook is
    // asked however editing begins and no keyboard notification fires unasked.
    focusOnlyWhenEditingBegins(edit_);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->installEventFilter(this);
    edit_->show();
    // `textEdited` fires for the user's edits only, so text set from code is not offered to the
    // hook.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& now) { edited(now); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (shouldReturn && !shouldReturn())
            return;
        sendActions(ControlEvent::EditingDidEndOnExit);
    });
    applyStyle();
}

QString TextField::text() const {
    // While an edit is offered, the text is the one it would change.
    return asking_ ? accepted_ : edit_->text();
}

// No `textEdited` follows a set from code, so `accepted_` is updated here; otherwise the next edit
// would be compared with stale text.
void TextField::setText(const QString& text) {
    edit_->setText(text);
    accepted_ = text;
}

QString TextField::placeholder() const {
    return edit_->placeholderText();
}
void TextField::setPlaceholder(const QString& placeholder) {
    edit_->setPlaceholderText(placeholder);
}

void TextField::setAttributedPlaceholder(const AttributedString& placeholder) {
    edit_->setPlaceholderText(placeholder.string());
    // A placeholder without a colour at its start clears an earlier one, and `applyStyle` falls
    // back to the default.
    placeholderColor_ = placeholder.attributesAt(0).foregroundColor;
    applyStyle();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    applyStyle();
    // The intrinsic height is derived from the font's line height.
    invalidateIntrinsicContentSize();
}

void TextField::setTextColor(const Color& color) {
    textColor_ = color;
    applyStyle();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    edit_->setAlignment(alignment == TextAlignment::Center  ? Qt::AlignCenter
                        : alignment == TextAlignment::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
}

bool TextField::isSecureTextEntry() const {
    return edit_->echoMode() == QLineEdit::Password;
}

void TextField::setSecureTextEntry(bool secure) {
    edit_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    // The cast holds because the constructor makes `edit_` an `ElidingLineEdit`.
    static_cast<ElidingLineEdit*>(edit_)->markEmoji();
}

void TextField::setKeyboardType(KeyboardType type) {
    keyboardType_ = type;
    edit_->setInputMethodHints(type == KeyboardType::EmailAddress ? Qt::ImhEmailCharactersOnly
                               : type == KeyboardType::NumberPad  ? Qt::ImhDigitsOnly
                               : type == KeyboardType::PhonePad   ? Qt::ImhDialableCharactersOnly
                               : type == KeyboardType::URL        ? Qt::ImhUrlCharactersOnly
                                                                  : Qt::ImhNone);
}

void TextField::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    setNeedsLayout();
    update();
}

void TextField::setClearButtonMode(ViewMode mode) {
    edit_->setClearButtonEnabled(mode != ViewMode::Never);
}

void TextField::setLeftView(View* view, ViewMode mode) {
    // The replaced view is removed and deleted only if it is still this field's subview; passing
    // the same view again just changes its mode. `deleteLater` waits for the event loop, so a view
    // may be replaced from within its own handler.
    if (leftView_ && leftView_ != view && leftView_->superview() == this)
        leftView_->removeFromSuperview(), leftView_->deleteLater();
    leftView_ = view;
    leftMode_ = mode;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TextField::setRightView(View* view, ViewMode mode) {
    if (rightView_ && rightView_ != view && rightView_->superview() == this)
        rightView_->removeFromSuperview(), rightView_->deleteLater();
    rightView_ = view;
    rightMode_ = mode;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TextField::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    edit_->setEnabled(enabled);
}

void TextField::applyStyle() {
    applyTextStyle(edit_, font_, textColor_, placeholderColor_.value_or(Color::white(0, 0.25)));
}

// Runs after the editor has already taken the edit, so a refusal has to undo it. `accepted_` still
// holds the text before the edit, and `asking_` makes `text()` return it while the hook runs.
void TextField::edited(const QString& now) {
    if (reverting_)
        return;
    if (shouldChangeCharacters) {
        const TextChange change = textChange(accepted_, now);
        asking_ = true;
        const bool allowed =
            shouldChangeCharacters(change.start, change.length, change.replacement);
        asking_ = false;
        if (!allowed) {
            // Put back the text and caret as they were before the refused edit.
            reverting_ = true;
            edit_->setText(accepted_);
            // The end of the replaced range in the old text: if "X" typed over "ell" in "hello" is
            // refused, the change is start 1, length 3, and the caret goes to 4.
            edit_->setCursorPosition(change.start + change.length);
            reverting_ = false;
            return;
        }
    }
    // Stored before the action is sent, so that a listener calling `setText` leaves its own text
    // as the base for the next comparison.
    accepted_ = now;
    sendActions(ControlEvent::EditingChanged);
}

bool TextField::becomeFirstResponder() {
    return beginEditing(edit_, isEnabled() && !isHidden(), shouldBeginEditing);
}

bool TextField::resignFirstResponder() {
    // The rest of ending happens in `eventFilter` when the focus-out event arrives.
    edit_->clearFocus();
    return true;
}

bool TextField::isFirstResponder() const {
    return edit_->hasFocus();
}

// Returning true keeps an event from the editor. Focus events are only observed and still pass on,
// as the editor needs them itself.
bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) {
            // Text may have been changed directly through `lineEdit()`, so the base for comparison
            // is read afresh.
            accepted_ = edit_->text();
            // Done before the event is sent, so listeners find the input views already in place.
            showInputViews(true);
            sendActions(ControlEvent::EditingDidBegin);
            setNeedsLayout();
        } else if (event->type() == QEvent::FocusOut) {
            showInputViews(false);
            sendActions(ControlEvent::EditingDidEnd);
            setNeedsLayout();
        } else if (event->type() == QEvent::KeyPress &&
                   inputViewKeyPressed(*static_cast<QKeyEvent*>(event))) {
            return true;
        } else if (pressDeclined(*this, *edit_, *event)) {
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

void TextField::showInputViews(bool show) {
    Window* window = containingWindow();
    if (inputView_) {
        // The field keeps no pointer to its watch; looking among its direct children first avoids
        // making a second one.
        auto* sight = findChild<StandInSightWatch*>(QString(), Qt::FindDirectChildrenOnly);
        if (!sight)
            sight = new StandInSightWatch(*this);
        sight->setStanding(show && window);
    }
    double bottom = window ? window->bounds().height() : 0;
    // Stacks upwards from the window's bottom, the input view first. In a window 800 high, an
    // input view of 216 stands at y 584 and an accessory of 44 at y 540.
    for (View* view : {inputView_.data(), inputAccessoryView_.data()}) {
        if (!view)
            continue;
        // Without a window there is nowhere to stand, so the views are hidden even when asked to
        // show.
        if (!show || !window) {
            view->setHidden(true);
            continue;
        }
        const double height = standingHeight(*view);
        window->addSubview(view); // above everything else in the window
        // The window places it, whatever constraints it has inside (its own height, say).
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(QRectF(0, bottom - height, window->bounds().width(), height));
        view->setHidden(false);
        bottom -= height;
    }
}

bool TextField::inputViewKeyPressed(const QKeyEvent& event) {
    // Keys with modifiers go on to the editor, except for the keypad flag, which the number pad's
    // Enter carries.
    if (!inputView_ || inputView_->isHidden() || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    // The input view may be the wheel itself or a container with a wheel somewhere inside.
    auto* wheel = qobject_cast<PickerView*>(inputView_.data());
    if (!wheel)
        wheel = inputView_->findChild<PickerView*>();
    switch (event.key()) {
    case Qt::Key_Escape:
        // As a tap outside: the input view goes, and takes nothing.
        resignFirstResponder();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The rows shown are taken, then the field's own Return runs.
        if (wheel)
            wheel->chooseShownRows();
        // False lets the key reach the line edit, whose `returnPressed` then asks `shouldReturn`.
        return false;
    default:
        // Keys the wheel does not use, or all others when there is no wheel, go on to the editor.
        return wheel && wheel->turnByKey(event.key());
    }
}

double TextField::inputViewsHeight() const {
    if (!inputView_)
        return 0;
    return standingHeight(*inputView_) +
           (inputAccessoryView_ ? standingHeight(*inputAccessoryView_) : 0);
}

QSizeF TextField::intrinsicContentSize() const {
    // A line height of 20.3 gives 21 + 14 = 35 with the rounded border and 21 + 4 = 25 without.
    const double height = std::ceil(font_.lineHeight()) +
                          (borderStyle_ == BorderStyle::RoundedRect ? 2 * roundedInset : 4);
    return QSizeF(noIntrinsicMetric, height);
}

// Each shown side view takes its width off `area`, and the editor gets what is left; a hidden one
// takes no room. In a rounded field 200 wide with a left view of 20, the editor spans 27 to 193.
void TextField::layoutSubviews() {
    QRectF area = bounds();
    if (borderStyle_ == BorderStyle::RoundedRect)
        area.adjust(roundedInset, 0, -roundedInset, 0);
    const bool editing = isFirstResponder();
    if (leftView_) {
        const bool shown = showsIn(leftMode_, editing);
        leftView_->setHidden(!shown);
        if (shown) {
            const QSizeF size = leftView_->size();
            leftView_->setFrame(QRectF(area.left(), area.center().y() - size.height() / 2,
                                       size.width(), size.height()));
            area.setLeft(area.left() + size.width());
        }
    }
    if (rightView_) {
        const bool shown = showsIn(rightMode_, editing);
        rightView_->setHidden(!shown);
        if (shown) {
            const QSizeF size = rightView_->size();
            rightView_->setFrame(QRectF(area.right() - size.width(),
                                        area.center().y() - size.height() / 2, size.width(),
                                        size.height()));
            area.setRight(area.right() - size.width());
        }
    }
    // Widget geometry is in whole units, so the rectangle is widened outwards to them.
    edit_->setGeometry(area.toAlignedRect());
}

void TextField::draw(QPainter& painter, const QRectF& rect) {
    if (borderStyle_ != BorderStyle::RoundedRect)
        return;
    // The pen is 1 wide and centred on its path, so the half-unit inset below keeps the whole
    // stroke inside the field.
    painter.setPen(QPen(Color::white(0.8).toQColor(), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace ui
