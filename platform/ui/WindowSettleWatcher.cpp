/*
 * Filters the application's events and marks the window as busy when one of its widgets paints,
 * lays out or gets a queued call. A repeating timer reads and then clears that mark: a tick that
 * finds it clear, with the window exposed and painted, ends the watch as quiet, and a tick past
 * the bound ends it as not quiet. Both ends go through finish().
 */
#include "platform/ui/WindowSettleWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSaveFile>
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
    // A queued call to an object that is not a widget does not count as activity, nor does
    // anything in another top-level window.
    if (!widget || !window_ || widget->window() != window_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        painted_ = true;
        busy_ = true;
        // Later repaints keep the first time: after a layout, paints at 100 ms and 116 ms leave
        // 100 ms.
        if (pendingContent_ && pendingContent_())
            contentChanged();
        else if (!completeFrame_)
            completeFrame_ = std::chrono::system_clock::now();
        break;
    case QEvent::UpdateRequest:
        busy_ = true;
        break;
    case QEvent::LayoutRequest:
    case QEvent::MetaCall:
    case QEvent::Polish:
    case QEvent::Resize:
    case QEvent::Show:
        busy_ = true;
        contentChanged();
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
    // Cleared only after the test, so the next tick judges just the frame in between.
    busy_ = false;
    if (clock_.elapsed() >= maximumWaitMilliseconds_)
        finish(false);
}

void WindowSettleWatcher::contentChanged() {
    completeFrame_.reset();
}

void WindowSettleWatcher::finish(bool quiet) {
    finished_ = true;
    settled_ = std::chrono::system_clock::now();
    if (!completeFrame_)
        completeFrame_ = settled_;
    frameTimer_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // Emitted last, so that a slot can already call writeTimes().
    Q_EMIT settled(quiet);
}

bool WindowSettleWatcher::writeTimes(const QString& path) const {
    if (!completeFrame_ || !settled_)
        return false;
    const auto micros = [](std::chrono::system_clock::time_point time) {
        return QString::number(
            std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count());
    };
    // QSaveFile replaces `path` only on commit(), so a failed write leaves an earlier file intact.
    QSaveFile file(path);
    const QByteArray text =
        u"complete %1\nsettled %2\n"_qs.arg(micros(*completeFrame_), micros(*settled_)).toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace ui
