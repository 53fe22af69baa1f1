#include "platform/ui/Keyboard.h"

#include "platform/ui/Application.h"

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
} // namespace

Keyboard& Keyboard::shared() {
    static Keyboard* keyboard = new Keyboard();
    return *keyboard;
}

Keyboard::Keyboard() {
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void Keyboard::focusChanged(QWidget* now) {
    const bool wantsKeyboard = isTextInput(now);
    if (wantsKeyboard == visible_)
        return;
    visible_ = wantsKeyboard;
    post(wantsKeyboard, now ? now->window() : nullptr);
}

void Keyboard::post(bool show, QWidget* window) {
    const QSizeF size = window ? QSizeF(window->size()) : QSizeF(375, 667);
    const QRectF frame(0, show ? size.height() - height_ : size.height(), size.width(), height_);
    QVariantMap userInfo;
    userInfo.insert(frameEndKey, frame);
    userInfo.insert(animationDurationKey, 0.25);
    userInfo.insert(animationCurveKey, 7);
    Application::shared().post(show ? willShowNotification : willHideNotification, userInfo);
}

} // namespace ui
