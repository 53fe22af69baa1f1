// Taps a control of a window the way a member would: a mouse press and release at its centre.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QMouseEvent>

namespace testsupport {

/// A mouse press and release at `point` of the window.
inline void tapAt(ui::Window& window, const QPointF& point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

inline void tap(ui::Window& window, ui::Control& control) {
    window.layoutIfNeeded();
    tapAt(window, control.convertTo(control.bounds().center(), nullptr));
}

} // namespace testsupport
