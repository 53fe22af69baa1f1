// Fingers on a touch screen, as Qt delivers them from the platform: a touch-screen device for
// QTest::touchEvent, and a count of the mouse events Qt makes while the fingers move (a touch
// that the window leaves unhandled comes back as the mouse).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QTest>

namespace testsupport {

/// The test program's touch screen.
inline QPointingDevice* touchScreen() {
    static QPointingDevice* const device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

/// Counts the mouse presses, moves and releases that reach any object while it lives.
class MouseEventCount : public QObject {
public:
    MouseEventCount() { qApp->installEventFilter(this); }
    ~MouseEventCount() override { qApp->removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            ++count_;
            break;
        default:
            break;
        }
        return false;
    }

private:
    int count_ = 0;
};

} // namespace testsupport
