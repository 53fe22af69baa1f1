#include "platform/ui/WindowSettleWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace ui {

WindowSettleWatcher::WindowSettleWatcher(QWidget* window, int maximumWaitMilliseconds)
    : QObject(window), window_(window), maximumWaitMilliseconds_(maximumWaitMilliseconds) {
    clock_.start();
    QCoreApplication::instance()->installEventFilter(this);
    connect(&frameTimer_, &QTimer::timeout, this, &WindowSettleWatcher::checkFrame);
    frameTimer_.start(frameMilliseconds);
}

WindowSettleWatcher::~WindowSettleWatcher() {
    if (!finished_)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowSettleWatcher::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || widget->window() != window_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        painted_ = true;
        busy_ = true;
        break;
    case QEvent::UpdateRequest:
    case QEvent::LayoutRequest:
    case QEvent::MetaCall:
    case QEvent::Polish:
    case QEvent::Resize:
    case QEvent::Show:
        busy_ = true;
        break;
    default:
        break;
    }
    return false;
}

void WindowSettleWatcher::checkFrame() {
    const bool exposed = window_ && window_->isVisible() && window_->windowHandle() &&
                         window_->windowHandle()->isExposed();
    if (exposed && painted_ && !busy_)
        return finish(true);
    busy_ = false;
    if (clock_.elapsed() >= maximumWaitMilliseconds_)
        finish(false);
}

void WindowSettleWatcher::finish(bool quiet) {
    finished_ = true;
    frameTimer_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    Q_EMIT settled(quiet);
}

} // namespace ui
