#include "Lib/ScriptedTaps.h"

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowSettleWatcher.h"

#include <QApplication>
#include <QMouseEvent>

#include <cstdio>

namespace ferrolin {

namespace {

bool heldByDisabledControl(const ui::View* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget())
        if (const auto* control = qobject_cast<const ui::Control*>(widget);
            control && !control->isEnabled())
            return true;
    return false;
}

/// Whether a screen of `window` is on its way in or out: a tap now would land on a moving
/// screen (a window that never goes quiet, such as one with a shimmer, settles by its time
/// bound at any moment).
bool inTransition(QWidget* window) {
    auto* shown = qobject_cast<ui::Window*>(window);
    ui::ViewController* top =
        shown ? ui::ViewController::topMostVisible(shown->rootViewController()) : nullptr;
    for (ui::ViewController* screen = top; screen; screen = screen->presentingViewController())
        if (screen->isBeingPresented() || screen->isBeingDismissed())
            return true;
    return false;
}

} // namespace

ScriptedTaps::ScriptedTaps(QWidget* window, QStringList texts)
    : QObject(window), window_(window), texts_(std::move(texts)) {
    watch();
}

ui::Label* ScriptedTaps::reachableLabel(ui::View& window, const QString& text) {
    const QList<ui::Label*> labels = window.findChildren<ui::Label*>();
    // Later widgets are drawn above earlier ones: look from the front.
    for (auto found = labels.rbegin(); found != labels.rend(); ++found) {
        ui::Label* label = *found;
        if (label->text() != text || !label->isVisibleTo(&window) || heldByDisabledControl(label))
            continue;
        const QPointF centre = label->convertTo(label->bounds().center(), nullptr);
        ui::View* hit = window.hitTest(centre);
        if (hit && (hit == label || label->isDescendantOf(hit) || hit->isDescendantOf(label)))
            return label;
    }
    return nullptr;
}

void ScriptedTaps::watch() {
    if (!window_ || texts_.isEmpty())
        return;
    auto* watcher = new ui::WindowSettleWatcher(window_);
    connect(watcher, &ui::WindowSettleWatcher::settled, this, [this, watcher] {
        watcher->deleteLater();
        settled();
    });
    // A window that has nothing to draw would never tell it has settled.
    window_->update();
}

void ScriptedTaps::settled() {
    auto* window = qobject_cast<ui::View*>(window_.data());
    if (!window)
        return;
    ui::Label* label = inTransition(window) ? nullptr : reachableLabel(*window, texts_.front());
    if (label) {
        const QPointF point = label->convertTo(label->bounds().center(), nullptr);
        std::fprintf(stderr, "tapped: %s\n", qPrintable(texts_.front()));
        texts_.removeFirst();
        QMouseEvent press(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }
    watch();
}

} // namespace ferrolin
