// Drives a window with mouse events as a finger would: press, moves, release. Each event
// carries its own time, which this helper advances (the window measures velocities by the
// events' times), so nothing waits. A drag can end slowly (the pointer rests before lifting,
// so the release velocity is zero) or as a flick (the moves come close together, so the
// release velocity is high).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport {

/// The time of the pointer events this helper sends, in milliseconds; it only moves forward.
inline ulong& pointerClock() {
    static ulong milliseconds = 1000;
    return milliseconds;
}

/// Sends one pointer event at `point`, `elapsedMs` after the one before.
inline void sendPointer(QWidget& window, QEvent::Type type, const QPointF& point,
                        ulong elapsedMs = 1) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, point, point, Qt::LeftButton, buttons, Qt::NoModifier);
    pointerClock() += elapsedMs;
    event.setTimestamp(pointerClock());
    QApplication::sendEvent(&window, &event);
}

enum class DragEnd { Rest, Flick };

/// Drags from `from` to `to` (window coordinates) in `steps` moves and lifts.
inline void drag(QWidget& window, const QPointF& from, const QPointF& to,
                 DragEnd end = DragEnd::Rest, int steps = 10) {
    sendPointer(window, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= steps; ++step)
        sendPointer(window, QEvent::MouseMove, from + (to - from) * step / double(steps));
    if (end == DragEnd::Rest) {
        // Longer than the window the velocity is measured over, then a move that stays put.
        sendPointer(window, QEvent::MouseMove, to, 130);
    }
    sendPointer(window, QEvent::MouseButtonRelease, to);
}

} // namespace testsupport
