#include "platform/ui/Keyboard.h"

#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {
bool isTextInput(const QWidget* widget) {
    if (!widget)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

/// The view that holds `widget` (the field around its editor), or none.
View* holdingView(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (auto* view = qobject_cast<View*>(widget))
            return view;
    return nullptr;
}

/// The height of what the focused input shows in the keyboard's place, if anything.
double standInHeight(QWidget* focused) {
    const auto* field = qobject_cast<const TextField*>(holdingView(focused));
    return field ? field->inputViewsHeight() : 0;
}

/// Scrolls `input` into the bounds of each list around it, once the window is laid out with
/// the room its screen made for the keyboard.
void keepInSight(QWidget* input) {
    auto* window = qobject_cast<Window*>(input ? input->window() : nullptr);
    View* field = holdingView(input);
    if (!window || !field)
        return;
    // The scroll positions below are computed from the laid-out frames, so a pending layout must
    // run first.
    window->layoutIfNeeded();
    // Goes from the nearest list outwards; the field's place is converted anew for each list, so
    // it includes the scrolling already done inside.
    for (View* above = field->superview(); above; above = above->superview())
        if (auto* list = qobject_cast<ScrollView*>(above))
            list->scrollRectToVisible(field->convertRectTo(field->bounds(), list), false);
}
} // namespace

Keyboard& Keyboard::shared() {
    static Keyboard* keyboard = new Keyboard();
    return *keyboard;
}

Keyboard::Keyboard() {
    // Connects only if the QApplication exists, so the first call of shared() must come after it
    // is created.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void Keyboard::focusChanged(QWidget* now) {
    const bool wantsKeyboard = isTextInput(now);
    const double standIn = wantsKeyboard ? standInHeight(now) : 0;
    const double height = standIn > 0 ? standIn : height_;
    // Moving between inputs of equal height posts nothing, nor does moving between widgets that
    // take no text. A change from 0 to 291 while shown posts "will show" again.
    if (wantsKeyboard == visible_ && (!wantsKeyboard || height == shownHeight_))
        return;
    // Stored before posting, so a handler that asks isVisible() during the post gets the new
    // state.
    visible_ = wantsKeyboard;
    shownHeight_ = wantsKeyboard ? height : 0;
    post(wantsKeyboard, now ? now->window() : nullptr, height);
    if (wantsKeyboard && height > 0)
        keepInSight(now);
}

void Keyboard::post(bool show, QWidget* window, double height) {
    const QSizeF size = window ? QSizeF(window->size()) : QSizeF(375, 667);
    // In a window 667 high, a keyboard of 291 has its top at 376 when shown and at 667, just below
    // the edge, when hidden.
    const QRectF frame(0, show ? size.height() - height : size.height(), size.width(), height);
    QVariantMap userInfo;
    userInfo.insert(frameEndKey, frame);
    userInfo.insert(animationDurationKey, 0.25);
    userInfo.insert(animationCurveKey, 7);
    Application::shared().post(show ? willShowNotification : willHideNotification, userInfo);
}

} // namespace ui
