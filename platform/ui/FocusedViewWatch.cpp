/*
 * Puts one event filter on the view and on each of its parent widgets, and folds whatever they
 * report into a single zero-delay timer call. Starting a new watch first drops the filters and the
 * connection of the old one.
 */
#include "platform/ui/FocusedViewWatch.h"

#include "platform/ui/View.h"

#include <QEvent>
#include <QTimer>
#include <utility>

namespace ui {

FocusedViewWatch::FocusedViewWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

void FocusedViewWatch::watch(View* view) {
    release();
    view_ = view;
    if (!view)
        return;
    // The chain is read once: after a change of parent the filters stay on the old ancestors until
    // watch() runs again.
    for (QWidget* widget = view; widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.emplace_back(widget);
    }
    gone_ = connect(view, &QObject::destroyed, this, [this] { queue(); });
}

void FocusedViewWatch::release() {
    for (const QPointer<QObject>& watched : watched_)
        if (watched)
            watched->removeEventFilter(this);
    watched_.clear();
    disconnect(gone_);
}

bool FocusedViewWatch::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ChildAdded: // a view over it (a toast)
        queue();
        break;
    default:
        break;
    }
    return false;
}

void FocusedViewWatch::queue() {
    if (queued_)
        return;
    queued_ = true;
    // The timer goes with the watch: a window that closes meanwhile leaves nothing to call.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the call, so that a change made inside changed_ can queue another.
        queued_ = false;
        changed_();
    });
}

} // namespace ui
