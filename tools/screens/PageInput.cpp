/*
 * Sends each character straight to the focused widget as a key press and release, both handled
 * before the next one goes out.
 */
#include "PageInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace screens {

bool typeText(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return false;
    for (const QChar character : text) {
        // The key code is 0: only the text says which character it is.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(focused, &release);
    }
    return true;
}

} // namespace screens
